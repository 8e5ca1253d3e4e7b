/*
 * Joins a prefix and a number into one store key.
 */
#include "core/StoreKeys.h"

#include <charconv>

namespace hunt {

std::string familyKey(std::string_view prefix, int n) {
    // A 32-bit int needs at most 11 characters with its sign, so to_chars has room and its error
    // code is not looked at.
    char digits[16];
    const auto res = std::to_chars(digits, digits + sizeof digits, n);
    std::string key;
    key.reserve(prefix.size() + static_cast<size_t>(res.ptr - digits));
    key.append(prefix);
    key.append(digits, res.ptr);
    return key;
}

}  // namespace hunt
