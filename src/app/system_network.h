#pragma once
/// Network reachability on the desktop: reachable while some interface other than
/// loopback is up and has an address. Asked often (the advert offer polls it), so the
/// answer is kept for two seconds.

#include <chrono>

#include "host/network.h"

namespace tf {

class SystemNetwork : public Network {
public:
    bool reachable() const override;

private:
    mutable bool cached_ = false;
    mutable bool valid_ = false;
    mutable std::chrono::steady_clock::time_point checked_{};
};

}  // namespace tf
