// Draws every open menu and lets the top one act on the frame's controls.
//
// The main loop calls menuTick once per frame, after its own handling of MENU
// and before the tracker, whether or not a menu is open.
#pragma once

#include "app/control_set.h"
#include "menu/menu_stack.h"

struct PluginState;

// tickMenus on the state's menu stack.
void menuTick(PluginState& state, const ControlSet& controls);
// Places the bottom menu at the root position, draws the stack bottom to top
// and hands `controls` to the top menu.
void tickMenus(MenuStack& stack, const ControlSet& controls);
