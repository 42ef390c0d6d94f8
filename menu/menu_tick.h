// Draws every open menu and lets the top one act on the frame's controls.
//
// The main loop calls menuTick once per frame with the plug-in's menu stack,
// after its own handling of MENU and before the tracker, whether or not a
// menu is open.
#pragma once

#include "input/control_set.h"
#include "menu/menu_stack.h"

// Places the bottom menu at the root position, draws the stack bottom to top
// and hands `controls` to the top menu.
void menuTick(MenuStack& stack, const ControlSet& controls);
