// The logLevel names, as spdlog's own parser reads them: the same levels, the
// same names in the log, and nothing else accepted.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/log_level.h"

namespace {

namespace level = spdlog::level;

TEST(LogLevel, NamesAreExactAndLoggedBySpdlogsName) {
    struct Row {
        std::string value;
        std::optional<level::level_enum> level;
        const char* logged;  // the name the log gives it
    };
    const Row rows[] = {
        {"trace", level::trace, "trace"},       {"debug", level::debug, "debug"},
        {"info", level::info, "info"},          {"warning", level::warn, "warning"},
        {"warn", level::warn, "warning"},       {"error", level::err, "error"},
        {"err", level::err, "error"},           {"critical", level::critical, "critical"},
        {"off", level::off, "off"},             {"", std::nullopt, ""},
        {"Info", std::nullopt, ""},             {"WARN", std::nullopt, ""},
        {"info ", std::nullopt, ""},            {" off", std::nullopt, ""},
        {"of", std::nullopt, ""},               {"fatal", std::nullopt, ""},
        {"crit", std::nullopt, ""},             {std::string("off\0x", 5), std::nullopt, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        const std::optional<level::level_enum> parsed = logLevelFromName(row.value);
        EXPECT_EQ(parsed, row.level);
        if (parsed) {
            EXPECT_EQ(level::to_string_view(*parsed), row.logged);
        }
    }
}

}  // namespace
