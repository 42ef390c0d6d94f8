// Controller input turned into the frame's controls, and game input held back
// while a menu is open.
//
// The main loop calls pollPad once per frame, right after pollControls, when
// the settings switch the controller on.
#pragma once

#include "input/control_set.h"
#include "input/pad_bindings.h"

// The controls whose actions were just pressed on the pad. With a menu open
// the game's input is held back for this frame first. The pad is read only
// while the game says the player is not using the keyboard and mouse: with no
// menu open just the chords (at most four natives: they share their held
// button), with one open every action the controls need, once each; an
// action held back is read through the IS_DISABLED_ natives, since the game
// reads a disabled one as not pressed. A press of a chord gives MENU or
// BLIPS alone.
ControlSet pollPad(const PadBindings& pad, bool menuOpen);

// Holds the game's input back for the rest of this frame: every action but
// the kept ones, unless the settings say holdBack=0. pollPad does it
// when a menu is open; the main loop does it too in the frame a menu opens,
// so that the game's scripts after ours do not act on the opening press.
void holdBackGameInput(const PadBindings& pad);
