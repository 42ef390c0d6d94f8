// The check of what the controller leaves to the game while the menu is open,
// against the game's control map: a kept action that shares a button or key
// with the menu.
//
// The controller check calls it once the GAMEPAD section switches the
// controller on.
#pragma once

#include <vector>

#include "checker/finding.h"
#include "config/ini_scan.h"
#include "input/pad_bindings.h"
#include "files/simple_ini.h"

// `pad` is what the plug-in reads from `document`; `scan` the same file's lines.
std::vector<Finding> checkHoldBack(const PadBindings& pad, const CSimpleIniA& document, const IniScan& scan);
