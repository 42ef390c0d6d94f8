#include "platform/narrow_path.h"

std::filesystem::path pathFromNarrow(const std::string& text) { return std::filesystem::path(text); }

std::string narrowPath(const std::filesystem::path& path) { return path.string(); }
