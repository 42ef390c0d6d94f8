// Names for the game's control actions in reports: the name the control map
// gives an action, or its hash in hexadecimal for one the map does not have.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace sim {

std::string gameActionName(uint32_t action);

// The names of `actions`, in alphabetical order.
std::vector<std::string> gameActionNames(const std::set<uint32_t>& actions);

}  // namespace sim
