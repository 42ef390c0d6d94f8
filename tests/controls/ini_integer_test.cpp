/*
 * Pins down parseIniInteger. Decimal or 0x/0X hexadecimal text with an optional sign becomes a
 * 64-bit value on every build, and a leading zero still means decimal ("010" is 10). Stray
 * characters, a trailing blank, no digits, over 63 characters, an out-of-range value or null give
 * the fallback.
 */
#include "config/ini_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(IniInteger, WholeNumbersOnlyAndTheFallbackOtherwise) {
    // Both strings are seven behind leading zeros, so accepting 63 characters and refusing 64
    // tests a length limit, not the value.
    const std::string longest = std::string(62, '0') + "7";  // 63 characters
    const std::string tooLong = std::string(63, '0') + "7";  // 64 characters
    struct Row {
        const char* text;
        int64_t expected;
    };
    const std::vector<Row> rows = {
        {"114", 114},  {"0x72", 114}, {"0X72", 114},        {"0xff", 255},          {"-5", -5}, {"+7", 7},
        {"0", 0},      {"010", 10},   {"37a", -1},          {"", -1},               {"0x", -1}, {"0xg", -1},
        {"-", -1},     {"12 ", -1},   {"0x72 F9", -1},      {longest.c_str(), 7},   {tooLong.c_str(), -1},
        // 64 bits on every build: long has only 32 on Windows.
        {"4294967300", 4294967300},   {"0x100000004", 0x100000004},  {"-4294967300", -4294967300},
        {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", -1},  {"0x10000000000000000", -1}, {"-9223372036854775809", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(parseIniInteger(row.text, -1), row.expected);
    }
    EXPECT_EQ(parseIniInteger(nullptr, 8), 8);
    // The fallback here is 8, so a returned -1 can only come from the text itself.
    EXPECT_EQ(parseIniInteger("-1", 8), -1) << "a written -1 is a number, not the fallback";
}

}  // namespace
