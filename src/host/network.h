#pragma once
/// Network reachability as the advert offer sees it.

namespace tf {

class Network {
public:
    virtual ~Network() = default;
    virtual bool reachable() const = 0;
};

/// Reachability set by the command line (`--network on|off`) or an input script.
class FixedNetwork : public Network {
public:
    explicit FixedNetwork(bool on) : on_(on) {}
    bool reachable() const override { return on_; }
    void set(bool on) { on_ = on; }

private:
    bool on_;
};

}  // namespace tf
