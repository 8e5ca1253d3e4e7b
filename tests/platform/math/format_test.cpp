/*
 * Checks the number-to-text helpers against exact strings, through both the std::string form and
 * the caller's-buffer form. The buffer forms are held to snprintf-like rules: the result is the
 * full text length without the terminator, even when the buffer is too small.
 */
#include "platform/math/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace hunt {
namespace {

TEST(FormatTwoDigits, RoundsPadsAndSigns) {
    struct Case {
        double v;
        const char* text;
    };
    // Halves round away from zero, so 2.5 gives 03 and -2.5 gives -03. A value that rounds to zero
    // loses its sign, and the padding to two digits does not count the minus.
    const Case cases[] = {
        {59.7, "60"},  {0.5, "01"},    {-5, "-05"},   {0.4, "00"},     {123, "123"},     {2.5, "03"},
        {-2.5, "-03"}, {-0.4, "00"},   {-0.0, "00"},  {0, "00"},       {9.49, "09"},     {99.5, "100"},
        {-123.5, "-124"}, {1.5, "02"}, {-0.5, "-01"}, {1e15, "1000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatTwoDigits(c.v), c.text) << c.v;
        char buf[32];
        EXPECT_EQ(formatTwoDigitsTo(buf, sizeof buf, c.v), static_cast<int>(std::strlen(c.text))) << c.v;
        EXPECT_STREQ(buf, c.text) << c.v;
    }
    // Every digit of the largest double, no exponent.
    const std::string max = formatTwoDigits(std::numeric_limits<double>::max());
    EXPECT_EQ(max.size(), 309u);
    EXPECT_EQ(max.substr(0, 6), "179769");
}

TEST(FormatTwoDigits, ShortBufferTruncatesAndReportsFullLength) {
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    // The full text -123 has 4 characters, but 3 bytes hold only two of them and the terminator.
    // The 'x' fill shows that nothing past the given size is written.
    EXPECT_EQ(formatTwoDigitsTo(buf, 3, -123), 4);
    EXPECT_STREQ(buf, "-1");
    EXPECT_EQ(buf[3], 'x');
    EXPECT_EQ(formatTwoDigitsTo(nullptr, 0, 5), 2);
}

TEST(FormatMinutesSeconds, JoinsTwoFields) {
    struct Case {
        double minutes, seconds;
        const char* text;
    };
    // Each field is rounded on its own with no carry, so 59.7 seconds gives 00:60, not 01:00.
    const Case cases[] = {
        {8, 20, "08:20"}, {0, 59.7, "00:60"}, {0, 0, "00:00"}, {120, 5.4, "120:05"}, {-1, 5, "-01:05"},
    };
    for (const Case& c : cases) {
        char buf[16];
        EXPECT_EQ(formatMinutesSeconds(buf, sizeof buf, c.minutes, c.seconds),
                  static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(buf, c.text);
    }
    char small[4];
    EXPECT_EQ(formatMinutesSeconds(small, sizeof small, 8, 20), 5);
    EXPECT_STREQ(small, "08:");
}

}  // namespace
}  // namespace hunt
