// The JSON Schema of brushwatch-sim's scenarios (sim/tool/scenario.schema.json),
// built into the simulator: parseScenario checks every scenario against it,
// and --print-scenario-schema prints it for editors.
#pragma once

#include <string_view>

namespace sim {

std::string_view scenarioSchemaJson();

}  // namespace sim
