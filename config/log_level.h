// The log level names the settings file may give for logLevel.
//
// IniOptions applies the named level to the logger at start-up.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <spdlog/common.h>

// The level `value` names exactly (case-sensitive): spdlog's own names trace,
// debug, info, warning, error, critical and off, or the short warn and err;
// none for anything else. A level is logged by spdlog's name for it, so "warn"
// is logged as "warning".
std::optional<spdlog::level::level_enum> logLevelFromName(const std::string& value);

// The warning for a logLevel `value` that names no level, after which info applies.
void warnOfInvalidLogLevel(const std::filesystem::path& settingsPath, const std::string& value);
