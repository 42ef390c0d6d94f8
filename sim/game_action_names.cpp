#include "sim/game_action_names.h"

#include <algorithm>

#include <fmt/format.h>

#include "input/game_controls.h"

namespace sim {

std::string gameActionName(uint32_t action) {
    const GameControl* control = gameControl(action);
    return control != nullptr ? std::string(control->name) : fmt::format("0x{:08X}", action);
}

std::vector<std::string> gameActionNames(const std::set<uint32_t>& actions) {
    std::vector<std::string> names;
    for (const uint32_t action : actions) {
        names.push_back(gameActionName(action));
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace sim
