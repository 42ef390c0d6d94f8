#include "files/ini_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/simple_ini.h"

namespace {

TEST(IniInteger, WholeNumbersOnlyAndTheFallbackOtherwise) {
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
    EXPECT_EQ(parseIniInteger("-1", 8), -1) << "a written -1 is a number, not the fallback";
}

// SimpleIni's GetLongValue reads the same numbers while they fit its long,
// which has 32 bits on Windows; past that, and past 64 bits anywhere, only our
// reader gives one answer on both builds, so the plug-in keeps its own.
TEST(IniInteger, AgreesWithSimpleIniWhereLongHoldsTheNumber) {
    struct Row {
        const char* text;
        bool fitsEveryLong;  // within 32 bits, or not a number at all
    };
    const Row rows[] = {
        {"114", true},        {"0x72", true},          {"-5", true},          {"+7", true},
        {"37a", true},        {"", true},              {"0x", true},          {"2147483647", true},
        {"-2147483648", true}, {"4294967300", false},  {"0x100000004", false}, {"99999999999999999999", false},
    };
    CSimpleIniA document;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        document.SetValue("S", "k", row.text);
        const long simpleIni = document.GetLongValue("S", "k", -1);
        const int64_t ours = parseIniInteger(row.text, -1);
        if (row.fitsEveryLong) {
            EXPECT_EQ(simpleIni, ours);
        } else if constexpr (sizeof(long) == 4) {
            EXPECT_NE(simpleIni, ours);
        }
    }
}

}  // namespace
