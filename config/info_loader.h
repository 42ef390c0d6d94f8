// Builds the info tree from the catalogue, the language file and the saved state.
#pragma once

#include <memory>
#include <vector>

#include "catalogue/info.h"

class IniOptions;

// Returns the main-category infos in ascending order; they own the tree.
std::vector<std::unique_ptr<IInfo>> loadInfos(IniOptions& options);
