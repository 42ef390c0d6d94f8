// Controller input turned into the frame's controls, and game input held back
// while a menu is open.
//
// The main loop calls pollPad once per frame, right after pollControls, when
// the settings switch the controller on.
#pragma once

#include "input/control_set.h"
#include "input/pad_bindings.h"

// The controls whose actions were just pressed on the pad. With no menu open
// only the opening chord is read (at most two natives). With a menu open the
// held-back actions are disabled for this frame first, then every action the
// controls need is read once; a held-back action is read through the
// IS_DISABLED_ natives, since the game reads a disabled one as not pressed.
ControlSet pollPad(const PadBindings& pad, bool menuOpen);

// Disables the held-back actions for the rest of this frame. pollPad does it
// when a menu is open; the main loop does it too in the frame a menu opens, so
// that the game's scripts after ours do not act on the opening press.
void holdBackGameInput(const PadBindings& pad);
