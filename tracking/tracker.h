// Puts map blips on wanted animals; runs once per frame after the menu.
#pragma once

struct PluginState;

void trackerTick(PluginState& state);
