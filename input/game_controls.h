// The game's default control map: every control action by hash and name, with
// the keyboard keys and controller buttons the game binds to it and the input
// contexts in which it is active.
//
// Built in from input/game_controls.tsv. The plug-in and the checker look
// action names up here; the simulated game fires actions from its keys and
// buttons.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct GameControl {
    uint32_t hash;              // gameHash of `name`, as the game's scripts name the action
    std::string_view name;      // INPUT_...
    std::string_view keys;      // keyboard and mouse inputs joined by ';' ("Arrow Up;W"); empty for none
    std::string_view buttons;   // controller inputs joined by ';' ("Dpad_Up;LS Y"); empty for none
    std::string_view contexts;  // the input contexts joined by ';' ("OnFoot;OnMount;InVehicle")
};

// Every action of the map, in the file's order.
std::span<const GameControl> gameControls();

// The action with this hash, or with this name (as the game writes it, upper
// case); nullptr for one the map does not have.
const GameControl* gameControl(uint32_t hash);
const GameControl* gameControlNamed(std::string_view name);
// The name the map gives `action`, or its hash in hexadecimal ("0x1A2B3C4D")
// for one the map does not have.
std::string gameActionName(uint32_t action);

// The items of one of the ';'-joined fields, in order.
std::vector<std::string_view> listItems(std::string_view list);
// Whether `item` is one of the ';'-joined items of `list` ("OnMount" in
// "OnFoot;OnMount").
bool listHas(std::string_view list, std::string_view item);

// The input contexts of ordinary play: on foot, on horseback and in a
// vehicle, where Brushwatch's menu is opened and its controller read.
inline constexpr std::array<std::string_view, 3> kOrdinaryContexts{"OnFoot", "OnMount", "InVehicle"};

// Whether the game acts on `control` in ordinary play, in one of its contexts.
bool inOrdinaryPlay(const GameControl& control);

// The actions that the game fires in ordinary play for the key with the
// Windows virtual-key code `keyCode`, in the map's order.
std::vector<const GameControl*> ordinaryActionsOnKey(uint32_t keyCode);

// `actions` named for a message: "INPUT_MAP", or the first three and how many
// more there are.
std::string actionNames(const std::vector<const GameControl*>& actions);

// The Windows virtual-key code of a key as the map names it ("Arrow Up",
// "Numpad 5", "["); none for a mouse input ("Mouse_Left_Click").
std::optional<uint32_t> mapKeyCode(std::string_view key);
