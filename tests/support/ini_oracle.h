// SimpleIni as the judge of the INI scan: both read the same text, and any
// difference in what they read is a fault of the scan. The scanner's seeded
// test and its fuzz target ask it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// How SimpleIni reads `text` into a document of the settings' kind (several
// values per key) and of the language and state files' kind (the last value
// of a key wins), against what scanIni reads. None when both read the same;
// otherwise the two readings of the first kind that differs, with the text.
std::optional<std::string> differenceFromSimpleIni(std::string_view text);

// `text` as a C string literal would spell it, for a message: line ends,
// tabs, NUL and bytes outside printable ASCII escaped.
std::string escapedText(std::string_view text);
