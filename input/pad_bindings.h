// What a game controller drives: an action for each menu control, the chord
// that opens the menu, and the actions held back from the game while a menu
// is open. Read from the settings' GAMEPAD section at start-up; absent when
// that section does not switch the controller on.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "input/control.h"

// A control action of the game, named by the gameHash of its INPUT_ name, as
// the game's own scripts name it.
using PadAction = uint32_t;

struct PadBinding {
    Control control;
    PadAction action;

    friend bool operator==(const PadBinding&, const PadBinding&) = default;
};

struct PadBindings {
    std::vector<PadBinding> bindings;  // the controls other than MENU, in the order read
    PadAction menuHold = 0;            // the chord: this action held (0: none needed) ...
    PadAction menuPress = 0;           // ... while this one is pressed; 0: no chord
    std::vector<PadAction> heldBack;   // disabled in every frame while a menu is open

    friend bool operator==(const PadBindings&, const PadBindings&) = default;
};

// An action name as the game's scripts write one: INPUT_ and then upper-case
// letters, digits and underscores.
bool isPadActionName(std::string_view name);
