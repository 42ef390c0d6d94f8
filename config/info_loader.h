// Builds the info tree at start-up from the catalogue, with display names from
// the language file and quality filters from the state file, and has the whole
// tree saved once. PluginState calls it right after IniOptions and the state
// writer.
#pragma once

#include <memory>
#include <vector>

#include "catalogue/info.h"
#include "catalogue/info_persister.h"

class IniOptions;

// Returns the main-category infos in ascending order; they own the tree. Every
// info hands its changes to `persister`, which gets the whole tree once at the
// end. Throws std::runtime_error when the language file cannot be loaded.
std::vector<std::unique_ptr<IInfo>> loadInfos(const IniOptions& options, IInfoPersister& persister);
