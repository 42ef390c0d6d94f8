#include "menu/menu_tick.h"

#include "menu/imenu.h"
#include "menu/menu_layout.h"

void menuTick(MenuStack& stack, const ControlSet& controls) {
    if (stack.empty()) {
        return;
    }
    stack.front()->setPosition(menu_layout::kRootLeft, menu_layout::kRootTop);
    // Bottom to top: a parent places its open sub-menu while it draws.
    for (IMenu* menu : stack) {
        menu->draw();
    }
    stack.back()->handleInput(controls, stack);
}
