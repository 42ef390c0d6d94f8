// Names for the game's control actions in reports.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace sim {

// The names of `actions` (gameActionName), in alphabetical order.
std::vector<std::string> gameActionNames(const std::set<uint32_t>& actions);

}  // namespace sim
