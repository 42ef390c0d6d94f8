/*
 * Converts between narrow strings and filesystem paths on POSIX, where paths are byte strings, and
 * gives the path length limits in bytes.
 */
#include "platform/narrow_path.h"

#include <climits>

#include <algorithm>

std::filesystem::path pathFromNarrow(const std::string& text) {
    std::string separated = text;
    // Backslashes become slashes, so a path written with Windows separators still splits into
    // folders here.
    std::ranges::replace(separated, '\\', '/');
    return std::filesystem::path(std::move(separated));
}

std::string narrowPath(const std::filesystem::path& path) { return path.string(); }

// PATH_MAX counts the terminating NUL.
std::size_t maxPathLength() { return PATH_MAX - 1; }

std::size_t maxFilePathLength() { return maxPathLength(); }

const char* pathLengthUnit() { return "bytes"; }
