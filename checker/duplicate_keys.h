// Keys written twice in one section. A language file keeps only the last
// value of a key and the settings file's GENERAL section only the first, so
// the other line is dead and most likely a mistake.
//
// The language and settings checks call it per section.
#pragma once

#include <string_view>
#include <vector>

#include "checker/finding.h"
#include "config/ini_scan.h"

enum class KeptValue { First, Last };

// An error for every entry of `section` whose key (letter case ignored) an
// earlier entry of the section already has.
std::vector<Finding> duplicateKeys(const IniScan& scan, std::string_view section, KeptValue kept);
