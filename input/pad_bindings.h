// What a game controller drives: an action for each menu control, the chord
// that opens the menu, and the actions held back from the game while a menu
// is open. Read from the settings' GAMEPAD section at start-up; absent when
// that section does not switch the controller on.
#pragma once

#include <cstdint>
#include <vector>

#include "input/control.h"

// A control action of the game, named by the joaat hash of its lower-cased
// INPUT_ name, as the game's own scripts name it.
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

// The hash the game knows `name` by: joaat of the name in lower case.
PadAction padActionHash(const char* name);
