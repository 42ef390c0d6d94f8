#include "config/log_level.h"

#include <spdlog/spdlog.h>

#include "log/log_text.h"

std::optional<spdlog::level::level_enum> logLevelFromName(const std::string& value) {
    // from_str answers "off" for a name it does not know, so only "off" itself means off.
    const spdlog::level::level_enum level = spdlog::level::from_str(value);
    if (level == spdlog::level::off && value != "off") {
        return std::nullopt;
    }
    return level;
}

void warnOfInvalidLogLevel(const std::filesystem::path& settingsPath, const std::string& value) {
    spdlog::warn("\"logLevel\" in ini file {} is either not present or contains invalid value \"{}\". Using default "
                 "Info loglevel.",
                 pathForLog(settingsPath), cutForLog(value));
}
