#pragma once
// Root writes any file whatever its mode. While an AsNobody lives, a process that runs as root works
// as the user nobody (real and effective ids; the saved id stays root, which takes itself back at
// the end), so that modes apply to it. For any other user it does nothing: modes apply already.
#include <unistd.h>

namespace kv::test {

inline constexpr unsigned kNobody = 65534;

struct AsNobody {
    bool wasRoot = ::geteuid() == 0;
    bool ok = false; // root became nobody
    AsNobody()
    {
        if (wasRoot)
            ok = ::setresgid(kNobody, kNobody, 0) == 0 && ::setresuid(kNobody, kNobody, 0) == 0;
    }
    ~AsNobody()
    {
        if (wasRoot) {
            (void)::setresuid(0, 0, 0);
            (void)::setresgid(0, 0, 0);
        }
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
    // Root runs as nobody, or the test does not run as root at all.
    bool modesApply() const { return !wasRoot || ok; }
};

} // namespace kv::test
