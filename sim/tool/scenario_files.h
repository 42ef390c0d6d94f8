// The files a scenario sets (Brushwatch.ini and the state file), written into
// the fresh game folder of its run before the plug-in starts. brushwatch-sim
// calls it; the scenario must not run with the player's own game folder.
#pragma once

#include <filesystem>

#include "sim/tool/scenario.h"

namespace sim {

// Writes the settings first, since they say where the state file goes.
// Throws std::runtime_error when a file cannot be written, or when the
// settings put the state file outside `gameFolder`: a scenario never writes
// anywhere else.
void writeScenarioFiles(const Scenario& scenario, const std::filesystem::path& gameFolder);

}  // namespace sim
