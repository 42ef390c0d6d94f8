#include "menu/root_menu.h"

void buildRootMenu(PluginState&) {}
