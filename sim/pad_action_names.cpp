/*
 * Names an action hash by hashing each of the nineteen known names with gameHash and returning the
 * first that matches; any other hash is written as 0x and eight upper-case hex digits, such as
 * 0x0000ABCD.
 */
#include "sim/pad_action_names.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "host/game_hash.h"

namespace sim {

std::string padActionName(uint32_t action) {
    static constexpr std::array<std::string_view, 19> kKnown{
        "INPUT_GAME_MENU_UP",       "INPUT_GAME_MENU_DOWN",         "INPUT_GAME_MENU_LEFT",
        "INPUT_GAME_MENU_RIGHT",    "INPUT_GAME_MENU_ACCEPT",       "INPUT_GAME_MENU_CANCEL",
        "INPUT_GAME_MENU_OPTION",   "INPUT_GAME_MENU_EXTRA_OPTION", "INPUT_GAME_MENU_TAB_LEFT",
        "INPUT_GAME_MENU_TAB_RIGHT", "INPUT_GAME_MENU_STICK_UP",    "INPUT_GAME_MENU_STICK_DOWN",
        "INPUT_FRONTEND_LB",        "INPUT_FRONTEND_LT",            "INPUT_FRONTEND_RT",
        "INPUT_FRONTEND_ACCEPT",    "INPUT_FRONTEND_CANCEL",        "INPUT_FRONTEND_PAUSE",
        "INPUT_FRONTEND_PAUSE_ALTERNATE"};
    for (const std::string_view name : kKnown) {
        if (gameHash(name) == action) {
            return std::string(name);
        }
    }
    // The known hashes are recomputed on every call, none kept between calls.
    return fmt::format("0x{:08X}", action);
}

}  // namespace sim
