#include "app/main_loop.h"

#include <spdlog/spdlog.h>

#include "app/file_notices.h"
#include "app/settings_reload.h"
#include "host/host.h"
#include "host/native.h"
#include "input/control_input.h"
#include "input/pad_input.h"
#include "log/log_text.h"
#include "menu/category_menu.h"
#include "menu/menu_tick.h"
#include "plugin/plugin_state.h"
#include "tracking/tracker.h"

namespace {

constexpr Native kIsPauseMenuActive{0x535384d6067ba42e, "isPauseMenuActive"};

// The board's topics of the lines that a new press replaces.
constexpr const char* kBlipsTopic = "blips";
constexpr const char* kUndoTopic = "undo";

const PadBindings* padOf(const PluginState& state) { return state.gamepad.pad ? &*state.gamepad.pad : nullptr; }

// The controls in this frame that act whether or not a menu is open: the
// game is asked about its pause menu for them.
bool actsOutsideTheMenu(const ControlSet& controls) {
    return controls.contains(Control::MENU) || controls.contains(Control::BLIPS);
}

void switchBlips(PluginState& state) {
    state.blipsOn = !state.blipsOn;
    if (!state.blipsOn) {
        removeAllBlips(state);
    }
    const char* text = state.blipsOn ? "Brushwatch blips on" : "Brushwatch blips off";
    spdlog::info("{}", text);
    state.notices.replace(kBlipsTopic, text, ScreenNotices::kShortNotice);
}

void undoLastChange(PluginState& state) {
    const IInfo* undone = state.changes.undo();
    if (undone == nullptr) {
        spdlog::info("Nothing to undo");
        state.notices.replace(kUndoTopic, "Brushwatch: nothing to undo", ScreenNotices::kShortNotice);
        return;
    }
    spdlog::info("Undid the change to {}", cutForLog(undone->getName()));
    state.notices.replace(kUndoTopic, "Brushwatch undid: " + undone->getName(), ScreenNotices::kShortNotice);
}

// A frame of play: the controls act, the menu draws and takes its control.
void actOn(PluginState& state, ControlSet controls, bool menuWasOpen) {
    if (controls.contains(Control::BLIPS)) {
        switchBlips(state);
    }
    if (menuWasOpen && controls.contains(Control::UNDO)) {
        // Before the menu draws, so that this frame shows what was undone.
        undoLastChange(state);
    }
    if (!menuWasOpen && controls.contains(Control::MENU)) {
        spdlog::info("Menu Opened");
        // The menu just opened must not take this press as its own MENU and close again.
        controls.erase(Control::MENU);
        // A player who just saved an edit opens the menu to see it.
        reloadEditedSettings(state, FileWatch::Clock::now(), /*menuOpening=*/true);
        pushMenu(state.menuStack, state.rootMenu.get());
        if (const PadBindings* pad = padOf(state)) {
            holdBackGameInput(*pad);
        }
    }
    // Handled above: the menu acts on its own seven.
    controls.erase(Control::UNDO);
    controls.erase(Control::BLIPS);
    menuTick(state.menuStack, controls);
}

}  // namespace

void runFrame(PluginState& state) {
    reloadEditedSettings(state, FileWatch::Clock::now());
    ControlSet controls = pollControls(state.controlBindings);
    const bool menuOpen = isMenuOpen(state.menuStack);
    // While the game's pause menu is open Brushwatch draws nothing, takes no
    // input and holds nothing back, so the game's own menu gets every press.
    // The game is asked only in frames where that matters, and before the
    // pad is read, which would hold the game's input back.
    bool paused = menuOpen && callNative<bool>(kIsPauseMenuActive);
    if (!paused) {
        if (const PadBindings* pad = padOf(state)) {
            controls |= pollPad(*pad, menuOpen);
        }
        paused = !menuOpen && (actsOutsideTheMenu(controls) || state.notices.due()) &&
                 callNative<bool>(kIsPauseMenuActive);
    }
    // A press that came while the pause menu was open is dropped, also the one
    // the game may close its menu with and report only in the next frame.
    const bool resumed = state.pausedLastFrame && !paused;
    state.pausedLastFrame = paused;
    if (!paused) {
        actOn(state, resumed ? ControlSet{} : controls, menuOpen);
    }
    if (state.blipsOn) {
        trackerTick(state);
    }
    showSaveFailures(state);
    if (paused) {
        state.notices.hold();
    } else {
        state.notices.draw();
    }
}

void runMainLoop(PluginState& state) {
    reportUnusableControls(state);
    showFilePlaces(state);
    for (;;) {
        runFrame(state);
        scriptWait(0);
    }
}
