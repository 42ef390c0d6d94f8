#include "menu/menu_tick.h"

void menuTick(PluginState&, const ControlSet&) {}
