// A small reader of one section of an INI file, for the simulator's own look
// at the game folder's files (key bindings, the state file). The plug-in reads
// its files with SimpleIni; this reader only has to agree on plain KEY=VALUE
// lines and ';'/'#' comments.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct IniEntry {
    std::string key;    // as written, trimmed
    std::string value;  // as written, trimmed
};

// The entries of `section` (case-insensitive) in file order; several sections
// of that name count as one. Empty when the file or the section is missing.
std::vector<IniEntry> readIniSection(const std::filesystem::path& file, std::string_view section);

// Every section's entries, each key prefixed with "SECTION/", in file order.
std::vector<IniEntry> readIniEntries(const std::filesystem::path& file);

}  // namespace sim
