// The plug-in's one state object, a local of ScriptMain for the whole run.
//
// Members are built in declaration order and destroyed in reverse, so the menu
// tree goes before the info tree it points into.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/animal_infos_by_type.h"
#include "catalogue/change_history.h"
#include "catalogue/info.h"
#include "config/file_watch.h"
#include "config/ini_options.h"
#include "config/settings_reading.h"
#include "input/control_binding.h"
#include "config/gamepad_config.h"
#include "menu/menu_stack.h"
#include "menu/screen_notices.h"
#include "plugin/state_writer.h"

class AnimalInfo;
class CategoryMenu;

// The blip the tracker made for a ped.
struct TrackedBlip {
    int32_t blip;       // the handle the game gave it
    bool seen = false;  // the ped keeps its blip after this tick; the tick's sweep clears it
    const AnimalInfo* info = nullptr;  // whose name the blip shows, not owned

    friend bool operator==(const TrackedBlip&, const TrackedBlip&) = default;
};

struct PluginState {
    // The settings file the plug-in reads, relative to the game folder.
    static constexpr const char* kSettingsPath = "Brushwatch/Brushwatch.ini";

    // `log` is where the log went, which the options and the notices name.
    explicit PluginState(const std::filesystem::path& settingsPath = kSettingsPath, const LogPlace& log = {});
    ~PluginState();
    PluginState(const PluginState&) = delete;
    PluginState& operator=(const PluginState&) = delete;

    MenuStack menuStack;
    IniOptions options;
    StateWriter stateWriter;  // saves the infos' changes; built before them, gone after them
    ChangeHistory changes;    // the infos' changes for UNDO, handed on to stateWriter
    std::unordered_map<int32_t, TrackedBlip> trackedPeds;  // ped handle -> its blip
    std::vector<std::unique_ptr<IInfo>> infos;              // the main categories; they own the tree
    AnimalInfosByType animalInfosByType;                    // animal-type hash -> leaf of `infos`
    std::unique_ptr<CategoryMenu> rootMenu;
    std::vector<ControlBinding> controlBindings;
    GamepadReading gamepad;  // the controller's bindings (none while the settings leave it off)
    ScreenNotices notices;   // drawn over the game at the end of every frame
    bool blipsOn = true;     // the player's BLIPS switch; every run starts with the blips on
    bool pausedLastFrame = false;  // the game's pause menu was open in the last frame that asked

    // Edits of the settings and the language file, applied while the game runs (app/settings_reload.h).
    struct Edits {
        FileWatch watch;                         // the settings file and the language file in use
        std::filesystem::path detectedLanguage;  // the start's language file, used while the settings name none
        std::filesystem::path stateFileNamed;    // what stateFilePath names; the state file changes at the next start
        std::string locale;                      // the rows' collation
        // Read in one frame, swapped in in the next, so that neither frame does both.
        std::optional<SettingsReading> pending;
    };
    Edits edits;
};
