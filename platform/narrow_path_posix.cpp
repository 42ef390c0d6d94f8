#include "platform/narrow_path.h"

#include <algorithm>

std::filesystem::path pathFromNarrow(const std::string& text) {
    std::string separated = text;
    std::ranges::replace(separated, '\\', '/');
    return std::filesystem::path(std::move(separated));
}

std::string narrowPath(const std::filesystem::path& path) { return path.string(); }
