#include "app/logging.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/link_target.h"

namespace {

constexpr const char* kLoggerName = "BrushwatchLogger";
constexpr size_t kMaxLogFileBytes = 3 * 1024 * 1024;
// The default logger after a shutdown: no sinks, nothing logged.
constexpr const char* kShutDownLoggerName = "BrushwatchShutDown";

bool hasUsableDefault() {
    const spdlog::logger* logger = spdlog::default_logger_raw();
    return logger != nullptr && logger->name() != kShutDownLoggerName;
}

// Opening a pipe for writing waits for a reader, which would hold start-up
// forever; a device or a folder is no log either.
bool usableAsLog(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return status.type() == std::filesystem::file_type::not_found || std::filesystem::is_regular_file(status);
}

}  // namespace

LogPlace setUpLogging() {
    LogPlace place = chooseLogFile();
    try {
        if (!usableAsLog(place.file)) {
            throw spdlog::spdlog_ex("the log file is not a regular file");
        }
        // The rotation renames and rewrites the files a link there leads to.
        if (!followTrustedLinks(place.file).problem.empty()) {
            throw spdlog::spdlog_ex("the log file is reached through a link that another user made");
        }
        auto logger =
            spdlog::rotating_logger_mt(kLoggerName, place.file.native(), kMaxLogFileBytes, kRotatedLogFiles);
        spdlog::set_default_logger(logger);
        spdlog::set_pattern("[%Y-%m-%d %H:%M:%S] [%l] %v");
        spdlog::set_level(spdlog::level::debug);
        spdlog::flush_on(spdlog::level::debug);
    } catch (...) {
        // A log we cannot write must not keep the plug-in from running. An
        // earlier shutdown in this process may have left no console logger,
        // so make sure there is one to fall back on.
        if (!hasUsableDefault()) {
            spdlog::set_default_logger(spdlog::stdout_color_mt("console"));
        }
    }
    return place;
}

void shutDownLogging() {
    spdlog::shutdown();
    // spdlog leaves no default logger behind; a line logged after the shutdown
    // would then crash the game instead of going nowhere.
    auto silent = std::make_shared<spdlog::logger>(kShutDownLoggerName);
    silent->set_level(spdlog::level::off);
    spdlog::set_default_logger(std::move(silent));
}
