/*
 * Answers whether the machine seems to be on a network, from the browser's online state or the
 * system's interface list, and keeps the answer briefly. It sends nothing, so true does not mean
 * that any server answers.
 */
#include "app/system_network.h"

#ifdef __EMSCRIPTEN__
#include "app/web_page.h"
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace tf {

namespace {

bool anInterfaceIsUp() {
#ifdef __EMSCRIPTEN__
    // A page cannot list interfaces; the browser knows whether it is online.
    return web::online();
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An entry may have no address, so that test comes before `sa_family` is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING))
            continue;
        up = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
#endif
}

}  // namespace

bool SystemNetwork::reachable() const {
    const auto now = std::chrono::steady_clock::now();
    // `valid_` forces the first query, whatever the clock reads.
    if (!valid_ || now - checked_ > std::chrono::seconds(2)) {
        cached_ = anInterfaceIsUp();
        valid_ = true;
        checked_ = now;
    }
    return cached_;
}

}  // namespace tf
