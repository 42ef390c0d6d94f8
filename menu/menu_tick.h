// Draws every open menu and lets the top one act on the frame's controls.
#pragma once

#include "app/control_set.h"

struct PluginState;

void menuTick(PluginState& state, const ControlSet& controls);
