#pragma once

// Clock-style numbers for the HUD, formatted as the "{0:00}" custom numeric pattern reads: rounded
// to the nearest whole number with halves away from zero, at least two digits, a minus sign before
// negatives. A negative that rounds to zero prints "00".

#include <cstddef>
#include <string>

namespace hunt {

/// 59.7 → "60", 0.5 → "01", -5 → "-05", 123 → "123", -0.4 → "00"; NaN → "NaN", ±inf → "Infinity".
std::string formatTwoDigits(double v);

/// formatTwoDigits into buf without touching the heap; snprintf rules: writes at most size - 1 chars
/// plus a terminating NUL (nothing when size is 0) and returns the full length, so a result >= size
/// means the text was cut.
int formatTwoDigitsTo(char* buf, size_t size, double v);

/// "mm:ss" as "{0:00}:{1:00}" (8, 20 → "08:20"; 0, 59.7 → "00:60"); same buffer rules and return
/// as formatTwoDigitsTo. Suited to a countdown redrawn every frame.
int formatMinutesSeconds(char* buf, size_t size, double minutes, double seconds);

}  // namespace hunt
