// The log level names the settings file may give for logLevel.
//
// IniOptions applies the named level to the logger at start-up.
#pragma once

#include <optional>
#include <string_view>

#include <spdlog/common.h>

struct LogLevelChoice {
    spdlog::level::level_enum level;
    const char* name;  // as logged: "warn" is logged as "warning"
};

// The level `value` names (exact, case-sensitive), or none for anything else.
std::optional<LogLevelChoice> logLevelFromName(std::string_view value);
