// Where the plug-in writes its log: a file the rotation renames, which no
// setting may name as a file of another kind. It is Brushwatch/log.txt in the
// game folder, or the user's own folder when the game folder cannot be
// written.
//
// The logger's set-up chooses it; the settings refuse it as the state file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "statefile/write_problem.h"

// The log file, relative to the game folder.
inline constexpr const char* kLogFile = "Brushwatch/log.txt";
// Rotated copies kept beside it (log.1.txt, log.2.txt).
inline constexpr std::size_t kRotatedLogFiles = 2;

struct LogPlace {
    std::filesystem::path file = kLogFile;
    std::optional<WriteProblem> gameFolderProblem;  // why kLogFile could not be written, when `file` is elsewhere
};

// kLogFile when it can be written; otherwise log.txt in the user's own
// folder (perUserFolder), when there is one.
LogPlace chooseLogFile();

// `log` and the names of its rotated copies, whether they exist or not.
std::vector<std::filesystem::path> logFiles(const std::filesystem::path& log);
