// The checks of a language file: names for every row of the menu, names a
// row can show, and a LOCALE that ICU knows.
//
// checkFile calls it once the file is known to be a language file.
#pragma once

#include <vector>

#include "checker/finding.h"
#include "config/ini_scan.h"
#include "files/simple_ini.h"

// `document` is the file as the plug-in loads a language file; `scan` the same
// file's lines.
std::vector<Finding> checkLanguage(const CSimpleIniA& document, const IniScan& scan);
