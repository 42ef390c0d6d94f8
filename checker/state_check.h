// The checks of a state file (Brushwatch/state.ini). Brushwatch writes it at
// every start and every change, and players edit it by hand to set many
// filters at once; a line the plug-in cannot use it replaces with the default
// at the next start, without a word. So its sections, its keys (category
// names, the animals' numbers) and its filters are checked as the plug-in
// reads them.
//
// The file check calls it for a file that shows a [CATEGORY_RARITY] or
// [ANIMAL_RARITY] section.
#pragma once

#include <vector>

#include "checker/finding.h"
#include "config/ini_scan.h"

std::vector<Finding> checkState(const IniScan& scan);
