#include "app/main_loop.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/file_notices.h"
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

bool menuHasKey(const PluginState& state) {
    return std::ranges::any_of(state.controlBindings,
                               [](const ControlBinding& binding) { return binding.control == Control::MENU; });
}

// Without a key for MENU the menu may never open: the log says so at start-up.
bool reportMenuWithoutKey(const PluginState& state) {
    if (menuHasKey(state)) {
        return false;
    }
    const bool chord = state.padBindings && state.padBindings->menuPress != 0;
    spdlog::error("No key opens the menu: the CONTROLS section of the settings file gives MENU no valid key, so {}. "
                  "Add a line such as MENU=0x78 (F9) to it",
                  chord ? "only the controller's MENU chord opens the menu" : "the menu cannot be opened");
    return true;
}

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
    showSaveFailures(state);
    state.notices.draw();
}

void runMainLoop(PluginState& state) {
    // The player sees why the menu does not open.
    if (reportMenuWithoutKey(state)) {
        state.notices.show(pointingToLog(kNoMenuKeyNoticeText, state.options.log().file));
    }
    showFilePlaces(state);
    for (;;) {
        runFrame(state);
        scriptWait(0);
    }
}
