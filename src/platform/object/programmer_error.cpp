/*
 * Reports programmer errors on stderr and makes mangled type names readable.
 */
#include "platform/object/programmer_error.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace hunt {

bool programmerError(const char* file, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: programmer error: %s\n", file, line, message.c_str());
    std::fflush(stderr);
    // The condition is a negated string literal, so it fails whenever asserts are compiled in;
    // under NDEBUG, control reaches the return.
    assert(!"programmer error (message above)");
    return false;
}

std::string typeNameOf(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace hunt
