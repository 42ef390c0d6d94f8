/*
 * Turns the platform's expansion result into a path: the expanded one on success, otherwise the
 * input unchanged, with the failure logged.
 */
#include "config/expand_environment.h"

#include <spdlog/spdlog.h>

#include "log/log_text.h"
#include "platform/environment.h"
#include "platform/narrow_path.h"

std::filesystem::path expandEnvironment(const std::filesystem::path& path) {
    ExpandedPath expanded = expandEnvironmentVariables(path);
    if (expanded.failure == ExpandedPath::Failure::None) {
        return std::move(expanded.path);
    }
    spdlog::error("Failed to expand environment variables in string \"{}\"", pathForLog(path));
    // Only a too-long result adds the limit to the log; any other failure leaves just the first
    // error.
    if (expanded.failure == ExpandedPath::Failure::TooLong) {
        spdlog::error("The expanded path would be longer than the {} {} a path may have", maxPathLength(),
                      pathLengthUnit());
    }
    return path;
}
