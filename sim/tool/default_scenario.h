// The scenario brushwatch-sim plays when given none: a forest clearing by a
// river with a mix of animals, a walk through the menu and a filter change.
// --print-default-scenario dumps it for modders to edit.
#pragma once

#include <string_view>

namespace sim {

// The default scenario as JSON text.
std::string_view defaultScenarioJson();

}  // namespace sim
