/*
 * Chooses the log file's place, falling back to log.txt in the per-user folder when the game
 * folder's log file cannot be written, and names its rotated copies.
 */
#include "config/log_file.h"

#include <string>

#include "statefile/writable_place.h"
#include "platform/user_folder.h"

LogPlace chooseLogFile() {
    const std::optional<WriteProblem> problem = writeProblemAt(kLogFile);
    const std::optional<std::filesystem::path> userFolder = perUserFolder();
    // With no problem, or no user folder to fall back to, the default LogPlace keeps kLogFile.
    if (!problem || !userFolder) {
        return {};
    }
    return {*userFolder / "log.txt", problem};
}

std::vector<std::filesystem::path> logFiles(const std::filesystem::path& log) {
    std::vector<std::filesystem::path> files{log};
    for (std::size_t copy = 1; copy <= kRotatedLogFiles; ++copy) {
        files.push_back(log.parent_path() /
                        (log.stem().string() + "." + std::to_string(copy) + log.extension().string()));
    }
    return files;
}
