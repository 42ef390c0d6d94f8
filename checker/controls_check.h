// The checks of the settings file's CONTROLS section, made by the plug-in's
// own controls loader so that the checker can never judge a line differently:
// its messages become findings on the lines that caused them (with the code
// meant when a key name stands where a code belongs), and controls it leaves
// without a key, or that share a key press with another, are reported.
//
// The settings check calls it.
#pragma once

#include <vector>

#include "checker/finding.h"
#include "config/ini_scan.h"
#include "files/simple_ini.h"

// `document` is the file as the plug-in loads its settings; `scan` the same
// file's lines.
std::vector<Finding> checkControls(const CSimpleIniA& document, const IniScan& scan);
