#include "platform/math/format.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace hunt {

namespace {

// The largest double has 309 integer digits; one more for the sign.
constexpr size_t kMaxTwoDigits = 312;

// Writes the text (unterminated) into out, which holds kMaxTwoDigits chars; returns its length.
size_t twoDigits(char* out, double v) {
    auto put = [out](const char* text) {
        const size_t n = std::strlen(text);
        std::memcpy(out, text, n);
        return n;
    };
    if (std::isnan(v)) return put("NaN");
    if (std::isinf(v)) return put(v > 0 ? "Infinity" : "-Infinity");

    const double r = std::round(v);  // halves away from zero
    if (r == 0.0) return put("00");  // also -0.4 and -0.0: no sign on a zero

    char* p = out;
    if (r < 0.0) *p++ = '-';
    char digits[kMaxTwoDigits];
    // r is a whole number, so fixed notation with no decimals prints it exactly.
    const auto res = std::to_chars(digits, digits + sizeof digits, std::fabs(r), std::chars_format::fixed, 0);
    const size_t n = static_cast<size_t>(res.ptr - digits);
    if (n < 2) *p++ = '0';
    std::memcpy(p, digits, n);
    return static_cast<size_t>(p - out) + n;
}

int copyOut(char* buf, size_t size, const char* text, size_t n) {
    if (size > 0) {
        const size_t kept = n < size - 1 ? n : size - 1;
        std::memcpy(buf, text, kept);
        buf[kept] = '\0';
    }
    return static_cast<int>(n);
}

}  // namespace

std::string formatTwoDigits(double v) {
    char text[kMaxTwoDigits];
    return std::string(text, twoDigits(text, v));
}

int formatTwoDigitsTo(char* buf, size_t size, double v) {
    char text[kMaxTwoDigits];
    return copyOut(buf, size, text, twoDigits(text, v));
}

int formatMinutesSeconds(char* buf, size_t size, double minutes, double seconds) {
    char text[2 * kMaxTwoDigits + 1];
    size_t n = twoDigits(text, minutes);
    text[n++] = ':';
    n += twoDigits(text + n, seconds);
    return copyOut(buf, size, text, n);
}

}  // namespace hunt
