#include "config/log_level.h"

#include <array>

namespace {

struct LogLevelName {
    std::string_view value;
    LogLevelChoice choice;
};

constexpr std::array kLogLevelNames{
    LogLevelName{"trace", {spdlog::level::trace, "trace"}},
    LogLevelName{"debug", {spdlog::level::debug, "debug"}},
    LogLevelName{"info", {spdlog::level::info, "info"}},
    LogLevelName{"warning", {spdlog::level::warn, "warning"}},
    LogLevelName{"warn", {spdlog::level::warn, "warning"}},
    LogLevelName{"error", {spdlog::level::err, "error"}},
    LogLevelName{"err", {spdlog::level::err, "error"}},
    LogLevelName{"critical", {spdlog::level::critical, "critical"}},
    LogLevelName{"off", {spdlog::level::off, "off"}},
};

}  // namespace

std::optional<LogLevelChoice> logLevelFromName(std::string_view value) {
    for (const LogLevelName& entry : kLogLevelNames) {
        if (entry.value == value) {
            return entry.choice;
        }
    }
    return std::nullopt;
}
