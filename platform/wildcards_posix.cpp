/*
 * Expands a file-name wildcard with POSIX glob, keeping only entries that are not folders, sorted.
 */
#include "platform/wildcards.h"

#include <glob.h>

#include <algorithm>
#include <memory>

bool hasWildcards(const std::filesystem::path& pattern) {
    return pattern.filename().native().find_first_of("*?") != std::string::npos;
}

std::vector<std::filesystem::path> filesMatching(const std::filesystem::path& pattern) {
    glob_t found{};
    // Runs globfree on every return path, the failing one included.
    const std::unique_ptr<glob_t, decltype(&globfree)> release(&found, &globfree);
    std::vector<std::filesystem::path> files;
    // GLOB_NOSORT skips glob's own ordering, because the list is sorted after filtering. No match,
    // or any error, returns the empty list.
    if (glob(pattern.c_str(), GLOB_NOSORT, nullptr, &found) != 0) {
        return files;
    }
    for (size_t i = 0; i < found.gl_pathc; ++i) {
        if (std::filesystem::path file = found.gl_pathv[i]; !std::filesystem::is_directory(file)) {
            files.push_back(std::move(file));
        }
    }
    std::ranges::sort(files);
    return files;
}
