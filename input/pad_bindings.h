// What a game controller drives: an action for each menu control and UNDO,
// the chords that open the menu and switch the blips, and whether the game's
// input is held back while a menu is open. Read from the settings' GAMEPAD
// section at start-up; absent when that section does not switch the
// controller on.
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

// Two actions pressed together: `hold` held while `press` is pressed.
struct PadChord {
    PadAction hold = 0;   // 0: none needed, `press` alone is the chord
    PadAction press = 0;  // 0: no chord

    bool bound() const { return press != 0; }
    friend bool operator==(const PadChord&, const PadChord&) = default;
};

struct PadBindings {
    std::vector<PadBinding> bindings;  // the controls read while a menu is open, in the order read
    PadChord menu;                     // opens the menu, and closes it again
    PadChord blips;                    // switches the blips off and on
    // While a menu is open the game acts on no action but the kept ones
    // (holdBack=all), or on all of them (holdBack=0).
    bool holdBack = true;
    std::vector<PadAction> kept;

    friend bool operator==(const PadBindings&, const PadBindings&) = default;
};

// Whether the game's scripts read `action` as disabled while a menu is open.
bool heldBackWhileOpen(const PadBindings& pad, PadAction action);

// An action name as the game's scripts write one, in any letter case:
// INPUT_ and then letters, digits and underscores.
bool isPadActionName(std::string_view name);
