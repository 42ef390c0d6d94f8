#include "app/settings_reload.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include "catalogue/info.h"
#include "config/gamepad_config.h"
#include "config/info_loader.h"
#include "config/settings_reading.h"
#include "log/log_text.h"
#include "menu/category_menu.h"
#include "menu/imenu.h"
#include "menu/imenu_item.h"
#include "menu/root_menu.h"
#include "platform/narrow_path.h"
#include "plugin/plugin_state.h"
#include "tracking/tracker.h"

namespace {

// The board's topic of the line about a refused reading: a later one replaces it.
constexpr const char* kKeptTopic = "kept settings";

bool menuHasKey(const PluginState& state) {
    return std::ranges::any_of(state.controlBindings,
                               [](const ControlBinding& binding) { return binding.control == Control::MENU; });
}

// Without a key for MENU the menu may open from the controller alone, or
// never: the log says which, and the player sees the second.
void reportMenuWithoutKey(PluginState& state) {
    if (menuHasKey(state)) {
        return;
    }
    if (state.gamepad.pad && state.gamepad.pad->menu.bound()) {
        spdlog::info("Only the controller opens the menu: the CONTROLS section of the settings file gives MENU no "
                     "key. Add a line such as MENU=0x78 (F9) to it to open the menu from the keyboard too");
        return;
    }
    spdlog::error("No key opens the menu: the CONTROLS section of the settings file gives MENU no valid key, so the "
                  "menu cannot be opened. Add a line such as MENU=0x78 (F9) to it");
    state.notices.show(pointingToLog(kNoMenuKeyNotice, state.options.log().file));
}

// A chord the player wrote and cannot use is named on screen, as a menu key
// that is missing is; the log has the line and the fix.
void reportUnusableChords(PluginState& state) {
    for (const Control control : state.gamepad.unusableChords) {
        state.notices.show(pointingToLog(
            fmt::format("Brushwatch: the controller's {} chord cannot be used", nameOf<Control>(toValue(control))),
            state.options.log().file));
    }
}

void keepSettings(PluginState& state, const ReadingRefusal& refusal) {
    std::string where = narrowPath(refusal.file.filename());
    if (refusal.line > 0) {
        where += fmt::format(" line {}", refusal.line);
    }
    const std::string text = fmt::format("Brushwatch kept its settings: {}: {}", where, cutForLog(refusal.problem));
    spdlog::error("{} ({}). The edit applies once the file is saved without the problem", text,
                  pathForLog(refusal.file));
    state.notices.replace(kKeptTopic, pointingToLog(text, state.options.log().file));
}

// The infos of the rows selected in the open menus, bottom first.
std::vector<const IInfo*> selectedRows(const MenuStack& stack) {
    std::vector<const IInfo*> rows;
    rows.reserve(stack.size());
    for (const IMenu* menu : stack) {
        rows.push_back(menu->getItem(menu->getSelectedIndex()).getInfo());
    }
    return rows;
}

void selectRowOf(IMenu& menu, const IInfo* info) {
    for (uint64_t index = 0; index < menu.getItemCount(); ++index) {
        if (menu.getItem(index).getInfo() == info) {
            menu.setSelectedIndex(index);
            return;
        }
    }
}

// New rows for the new names, in the new order. The open menus stay open at
// the same rows, wherever the order now puts them.
void rebuildMenus(PluginState& state) {
    const std::vector<const IInfo*> rows = selectedRows(state.menuStack);
    // Every animal is in the map already, under the same type, so it stays as it is.
    std::unique_ptr<CategoryMenu> root = buildMenuTree(state.infos, state.edits.locale.c_str(),
                                                       state.animalInfosByType);
    MenuStack reopened;
    if (!rows.empty()) {
        pushMenu(reopened, root.get());
    }
    for (size_t level = 0; level < rows.size(); ++level) {
        IMenu& menu = *reopened.back();
        selectRowOf(menu, rows[level]);
        if (level + 1 < rows.size()) {
            // The row's own sub-menu, which it pushes as RIGHT does.
            menu.getItem(menu.getSelectedIndex()).enter(reopened);
        }
    }
    // The stack stops pointing into the old tree before it goes.
    state.menuStack = std::move(reopened);
    state.rootMenu = std::move(root);
}

// What a reading changes, applied but for the log level, which the caller
// sets after logging what changed; each change in words.
std::vector<std::string> swapIn(PluginState& state, SettingsReading& reading) {
    std::vector<std::string> changes;
    const spdlog::level::level_enum level = reading.logLevel.value_or(spdlog::level::info);
    if (level != spdlog::get_level()) {
        changes.push_back(fmt::format("log level {}", spdlog::level::to_string_view(level)));
    }
    const bool keysChanged = reading.controlBindings != state.controlBindings;
    if (keysChanged) {
        state.controlBindings = std::move(reading.controlBindings);
        changes.emplace_back("CONTROLS keys");
    }
    const bool padChanged =
        reading.gamepad.pad != state.gamepad.pad || reading.gamepad.unusableChords != state.gamepad.unusableChords;
    if (padChanged) {
        state.gamepad = std::move(reading.gamepad);
        changes.push_back(state.gamepad.pad ? describeController(*state.gamepad.pad) : "Controller off");
    }
    if (keysChanged || padChanged) {
        reportUnusableControls(state);
    }
    if (reading.language) {
        state.edits.locale = reading.locale;
        const bool renamed = renameInfos(state.infos, *reading.language);
        if (renamed) {
            changes.push_back(fmt::format("names from {}", pathForLog(reading.languageFile)));
        }
        // A new locale may order the same names anew.
        rebuildMenus(state);
        if (renamed) {
            renameBlips(state);
        }
    }
    if (reading.stateFile != state.edits.stateFileNamed) {
        state.edits.stateFileNamed = reading.stateFile;
        spdlog::info("stateFilePath now names {}: the filters are saved there from the next start, and to {} until "
                     "then",
                     pathForLog(reading.stateFile), pathForLog(state.options.stateFile()));
        changes.emplace_back("stateFilePath, from the next start");
    }
    return changes;
}

std::string joined(const std::vector<std::string>& changes) {
    return changes.empty() ? "nothing Brushwatch uses changed" : fmt::format("{}", fmt::join(changes, ", "));
}

// Swaps in the reading of the frame before.
void swapInPending(PluginState& state) {
    SettingsReading reading = std::move(*state.edits.pending);
    state.edits.pending.reset();
    const std::vector<std::string> changes = swapIn(state, reading);
    const std::string language =
        reading.language ? fmt::format(" and {} ({} bytes)", pathForLog(reading.languageFile), reading.languageBytes)
                         : std::string();
    spdlog::info("Reloaded {} ({} bytes){}: {}", pathForLog(state.edits.watch.path(FileWatch::Settings)),
                 reading.settingsBytes, language, joined(changes));
    // Last, as at start-up: the line above is written under the level it replaces.
    const spdlog::level::level_enum level = reading.logLevel.value_or(spdlog::level::info);
    spdlog::set_level(level);
    spdlog::flush_on(level);
}

}  // namespace

void reloadEditedSettings(PluginState& state, FileWatch::Clock::time_point now, bool menuOpening) {
    if (state.edits.pending) {
        swapInPending(state);
        return;
    }
    FileWatch& watch = state.edits.watch;
    if (!watch.look(now, menuOpening)) {
        return;
    }
    SettingsRead read = readSettings(watch.path(FileWatch::Settings), state.edits.detectedLanguage,
                                     watch.path(FileWatch::Language), watch.changed(FileWatch::Language));
    // A save that began while the files were read may have been read in part: the next look reads it whole.
    if (read.status == SettingsRead::Status::Unsettled || !watch.standStill()) {
        return;
    }
    if (read.status == SettingsRead::Status::Refused) {
        keepSettings(state, read.refusal);
        watch.read(watch.path(FileWatch::Language));
        return;
    }
    watch.read(read.reading->languageFile);
    state.edits.pending = std::move(read.reading);
}

void reportUnusableControls(PluginState& state) {
    reportMenuWithoutKey(state);
    reportUnusableChords(state);
}
