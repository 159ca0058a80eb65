// The C library's getaddrinfo, stood in for by the test program. A definition in the executable
// comes before the C library's (and the sanitizer's) for every caller in the process, the libraries'
// lookup threads included; names other than the two of the tests go on to the next definition.
#include "slowlookup.h"

#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <netdb.h>
#include <thread>

namespace {

using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

Lookup nextLookup() { return reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo")); }

} // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    if (node && std::strcmp(node, kv::test::kNameNeverAnswered) == 0) {
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return EAI_AGAIN;
    }
    if (node && std::strcmp(node, kv::test::kNameAnsweredLate) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kv::test::kSlowAnswerMs));
        return nextLookup()("127.0.0.1", service, hints, result);
    }
    return nextLookup()(node, service, hints, result);
}
