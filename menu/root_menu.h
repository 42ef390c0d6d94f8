// Builds the menu tree from the info tree at start-up.
#pragma once

struct PluginState;

// Creates every menu item, fills animalInfosByType and sets rootMenu.
void buildRootMenu(PluginState& state);
