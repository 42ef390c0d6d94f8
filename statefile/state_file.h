// The state file's document options and sections, shared by the info loader
// that reads the saved filters and the writer that saves them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue/quality_filter.h"
#include "files/ini_file.h"
#include "files/simple_ini.h"

// Filters of main categories and categories, keyed by member name.
inline constexpr const char* kCategorySection = "CATEGORY_RARITY";
// Filters of animal types, keyed by the animal-type hash in unsigned decimal.
inline constexpr const char* kAnimalSection = "ANIMAL_RARITY";

// The filters that a missing value, or one that is not a number, stands for.
inline constexpr int64_t kCategoryFilterDefault = QualityFilter::kUnset;
inline constexpr int64_t kAnimalFilterDefault = 4;  // quality 2 and above

// The most characters the writer adds to the state file's path for a file of
// its own: ".<process id>-<number>.tmp", at most 10 and 15 digits.
inline constexpr std::size_t kLongestStateSuffix = 31;

// An entry as the log names it in a list of filters: "ANIMAL_RARITY/3717489108 = 6".
inline std::string entryText(std::string_view section, std::string_view key, int64_t value) {
    return std::string(section) + "/" + std::string(key) + " = " + std::to_string(value);
}

// An empty state document: narrow text, one value per key, single-line values.
inline CSimpleIniA makeStateDocument() {
    return CSimpleIniA(/*a_bIsUtf8=*/false, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false);
}

// Loads the state file into `document`. A NUL byte, which a crash can leave
// in a file, reads as a line end: every saved choice after it still counts,
// and the next save keeps it.
inline IniFileLoad loadStateFile(CSimpleIniA& document, const std::filesystem::path& path) {
    return loadIniFile(document, path, NulBytes::EndLine);
}
