// The controller's buttons: as players name them in the settings (RB,
// DPAD_UP), as the game's control map names them (RB, Dpad_Up), and the
// action of the game through which the plug-in reads each one.
//
// The controller loader turns button names into actions here; the simulated
// game presses the buttons by the same list; the log and the checker name the
// button of an action through it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct PadButton {
    std::string_view name;             // as players and scenarios write it ("DPAD_UP"); BACK is the map's Select
    std::string_view mapName;          // as the control map writes it ("Dpad_Up")
    std::string_view playStationName;  // the same button on a PlayStation pad ("CROSS" for A); empty for none
};

// Every button and stick axis, in a fixed order.
std::span<const PadButton> padButtons();

// The button `name` stands for, in any letter case, written as players, the
// control map or a PlayStation pad name it ("dpad_up", "Dpad_Up", "LS Click",
// "Cross"); none for another.
const PadButton* padButtonNamed(std::string_view name);
// The button the control map calls `mapName`, exactly as the map writes it.
const PadButton* padButtonOfMap(std::string_view mapName);

// What a button is read for: a menu control, as the game's own menus read
// their buttons (INPUT_GAME_MENU_...), or one half of a chord, as the game's
// frontend reads them (INPUT_FRONTEND_...), like the shipped MENU chord.
enum class ButtonUse { MenuControl, Chord };

// The action the plug-in reads `button` by for `use`. Of the control map's
// actions bound to that button alone and active on foot, mounted and in a
// vehicle, and named INPUT_GAME_MENU_ or INPUT_FRONTEND_: those with the
// prefix `use` prefers, then the one active in the most contexts, then the
// first in the map. None when the map has no such action.
std::optional<uint32_t> buttonAction(const PadButton& button, ButtonUse use);

// The first button the control map binds `action` to; null for an action on
// no button or not in the map.
const PadButton* buttonOfAction(uint32_t action);
