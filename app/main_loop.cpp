#include "app/main_loop.h"

#include <spdlog/spdlog.h>

#include "host/host.h"
#include "host/native.h"
#include "input/control_input.h"
#include "input/pad_input.h"
#include "menu/category_menu.h"
#include "menu/menu_tick.h"
#include "state/plugin_state.h"
#include "tracking/tracker.h"

namespace {

constexpr Native kIsPauseMenuActive{0x535384d6067ba42e, "isPauseMenuActive"};

// The menu does not open under the game's pause menu. The game is asked only
// while the controller is switched on, so that without it every frame makes
// the calls it always made.
bool pauseMenuActive(const PluginState& state) { return state.padBindings && callNative<bool>(kIsPauseMenuActive); }

}  // namespace

void runFrame(PluginState& state) {
    ControlSet controls = pollControls(state.controlBindings);
    if (state.padBindings) {
        controls |= pollPad(*state.padBindings, isMenuOpen(state.menuStack));
    }
    if (!isMenuOpen(state.menuStack) && controls.contains(Control::MENU) && !pauseMenuActive(state)) {
        spdlog::info("Menu Opened");
        // The menu just opened must not take this press as its own MENU and close again.
        controls.erase(Control::MENU);
        pushMenu(state.menuStack, state.rootMenu.get());
        if (state.padBindings) {
            holdBackGameInput(*state.padBindings);
        }
    }
    menuTick(state.menuStack, controls);
    trackerTick(state);
}

void runMainLoop(PluginState& state) {
    for (;;) {
        runFrame(state);
        scriptWait(0);
    }
}
