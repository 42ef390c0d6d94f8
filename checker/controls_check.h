// The checks of the settings file's CONTROLS section, made by the plug-in's
// own controls loader so that the checker can never judge a line differently:
// its messages become findings on the lines that caused them, and controls
// it leaves without a key are reported.
//
// The settings check calls it.
#pragma once

#include <vector>

#include "checker/finding.h"
#include "checker/ini_scan.h"
#include "platform/simple_ini.h"

// `document` is the file as the plug-in loads its settings; `scan` the same
// file's lines.
std::vector<Finding> checkControls(const CSimpleIniA& document, const IniScan& scan);
