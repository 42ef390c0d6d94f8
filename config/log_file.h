// Where the plug-in writes its log: a file the rotation renames, which no
// setting may name as a file of another kind.
//
// The logger's set-up writes it; the settings refuse it as the state file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The log file, relative to the game folder.
inline constexpr const char* kLogFile = "Brushwatch/log.txt";
// Rotated copies kept beside it (log.1.txt, log.2.txt).
inline constexpr std::size_t kRotatedLogFiles = 2;

// The log file and the names of its rotated copies, whether they exist or not.
inline std::vector<std::filesystem::path> logFiles() {
    std::vector<std::filesystem::path> files{kLogFile};
    const std::filesystem::path log(kLogFile);
    for (std::size_t copy = 1; copy <= kRotatedLogFiles; ++copy) {
        files.push_back(log.parent_path() / (log.stem().string() + "." + std::to_string(copy) + log.extension().string()));
    }
    return files;
}
