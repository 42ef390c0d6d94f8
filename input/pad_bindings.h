// What a game controller drives: an action for each menu control, the chord
// that opens the menu, and how the game's input is held back while a menu is
// open. Read from the settings' GAMEPAD section at start-up; absent when that
// section does not switch the controller on.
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

// How the game's input is held back in every frame a menu is open.
enum class HoldBack {
    Listed,      // the actions listed, one by one (and nothing when the list is empty)
    AllButKept,  // every action but the ones listed, as the game's own screens do it
};

struct PadBindings {
    std::vector<PadBinding> bindings;  // the controls other than MENU, in the order read
    PadAction menuHold = 0;            // the chord: this action held (0: none needed) ...
    PadAction menuPress = 0;           // ... while this one is pressed; 0: no chord
    HoldBack holdBack = HoldBack::Listed;
    std::vector<PadAction> holdBackList;  // Listed: the actions disabled; AllButKept: the actions kept

    friend bool operator==(const PadBindings&, const PadBindings&) = default;
};

// Whether the game's scripts read `action` as disabled while a menu is open.
bool heldBackWhileOpen(const PadBindings& pad, PadAction action);

// An action name as the game's scripts write one: INPUT_ and then upper-case
// letters, digits and underscores.
bool isPadActionName(std::string_view name);
