// User text in the log: cut to a bounded length and marked as cut, so that no
// value from a file can blow up a log line, while the log's own texts stay whole.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "config/controls_config.h"
#include "config/ini_options.h"
#include "log/log_text.h"
#include "tests/config/config_world.h"

namespace {

namespace level = spdlog::level;

std::string shown(std::string_view text) { return fmt::format("{}", cutForLog(text)); }

TEST(LogText, LongTextKeepsHeadAndTailAroundAMarker) {
    const std::string half(kLogTextLimit / 2, 'a');
    // "é" is two bytes: placed where a cut falls, it must not be split.
    const std::string accents = std::string(kLogTextLimit / 2 - 1, 'x') + "\xC3\xA9" + std::string(2000, 'y') +
                                "\xC3\xA9" + std::string(kLogTextLimit / 2 - 1, 'z');
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[]{
        {"short", "Brushwatch/state.ini", "Brushwatch/state.ini"},
        {"exactly the limit", std::string(kLogTextLimit, 'a'), std::string(kLogTextLimit, 'a')},
        {"one byte over", half + "b" + half, half + "[... 1 bytes cut ...]" + half},
        {"a character on each cut", accents,
         std::string(kLogTextLimit / 2 - 1, 'x') + "[... 2004 bytes cut ...]" +
             std::string(kLogTextLimit / 2 - 1, 'z')},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shown(row.text), row.expected);
    }
}

class LoggedUserText : public ConfigTest {
protected:
    // The longest line logged.
    size_t longestLine() {
        size_t longest = 0;
        for (const LogLine& line : log.lines()) {
            longest = std::max(longest, line.text.size());
        }
        return longest;
    }
};

TEST_F(LoggedUserText, HugeLogLevelIsLoggedCutAndTheWarningKeepsItsEnd) {
    writeSettings("logLevel = " + std::string(500000, 'x') + "\r\n");

    IniOptions options(kSettingsFile);

    EXPECT_LT(longestLine(), 2 * kLogTextLimit);
    const auto lines = log.texts();
    const auto warning = std::ranges::find_if(lines, [](const std::string& line) {
        return line.find("[... 498976 bytes cut ...]") != std::string::npos;
    });
    ASSERT_NE(warning, lines.end());
    EXPECT_TRUE(warning->ends_with("\". Using default Info loglevel.")) << *warning;
}

// A key of 40,000 CTRL_ prefixes logs a trace line for each; each line is cut,
// so the log grows with the key's length, not with its square.
TEST_F(LoggedUserText, EveryPrefixOfALongKeyIsTracedCut) {
    std::string key;
    for (int i = 0; i < 40000; ++i) {
        key += "CTRL_";
    }
    key += "MENU";
    CSimpleIniA settings(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/true, /*a_bMultiLine=*/false);
    const std::string text = "[CONTROLS]\n" + key + " = 0x78\n";
    settings.LoadData(text.c_str(), text.size());
    spdlog::set_level(level::trace);

    const ControlsReading reading = readControls(settings);

    ASSERT_EQ(reading.bindings.size(), 1u);
    EXPECT_TRUE(reading.bindings.front().ctrl);
    EXPECT_EQ(log.lines().size(), 40000u);
    EXPECT_LT(longestLine(), 2 * kLogTextLimit);
}

}  // namespace
