/*
 * Maps each action hash to its name and sorts the names, so reports list actions alphabetically
 * rather than by hash.
 */
#include "sim/game_action_names.h"

#include <algorithm>

#include "input/game_controls.h"

namespace sim {

std::vector<std::string> gameActionNames(const std::set<uint32_t>& actions) {
    std::vector<std::string> names;
    for (const uint32_t action : actions) {
        names.push_back(gameActionName(action));
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace sim
