// The checks of the settings file's GAMEPAD section, made by the plug-in's own
// controller loader: its messages become findings on the lines that caused
// them, a controller switched on without a way to open the menu is reported,
// and what it holds back is checked against the game's control map.
//
// The settings check calls it.
#pragma once

#include <vector>

#include "checker/finding.h"
#include "config/ini_scan.h"
#include "files/simple_ini.h"

// `document` is the file as the plug-in loads its settings; `scan` the same
// file's lines.
std::vector<Finding> checkGamepad(const CSimpleIniA& document, const IniScan& scan);
