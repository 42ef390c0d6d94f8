// The open menus, bottom (the root menu) first and the top last.
//
// The stack never owns a menu: the menu tree does, and it lives as long as the
// plug-in's state, so a pointer here never dangles.
#pragma once

#include <vector>

class IMenu;

using MenuStack = std::vector<IMenu*>;

inline bool isMenuOpen(const MenuStack& stack) { return !stack.empty(); }
inline void pushMenu(MenuStack& stack, IMenu* menu) { stack.push_back(menu); }
// Closes the top menu; it keeps its page and selection for the next time.
inline void popMenu(MenuStack& stack) {
    if (!stack.empty()) {
        stack.pop_back();
    }
}
