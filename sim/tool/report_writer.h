// Writes a Report for people (text) and for tools (JSON). Called by
// brushwatch-sim at the end of a run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "sim/tool/report.h"

namespace sim {

// The summary, preceded by one block per frame when the report kept frames.
void writeTextReport(std::ostream& out, const Report& report);

// Blips counted by display name and quality, e.g. "Rabbit q2 x2", ordered by name.
std::vector<std::string> blipGroups(const std::vector<BlipSeen>& blips);

// The same content as a JSON document.
std::string reportJson(const Report& report);

}  // namespace sim
