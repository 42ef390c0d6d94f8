/*
 * Builds the plug-in's one state object. The header's member order puts the options before the
 * state writer, the change history and the infos that depend on them. It also loads the controls
 * and the gamepad and starts the settings watch at the current time.
 */
#include "plugin/plugin_state.h"

#include <spdlog/spdlog.h>

#include "config/controls_config.h"
#include "config/gamepad_config.h"
#include "config/info_loader.h"
#include "config/settings_file.h"
#include "menu/category_menu.h"
#include "menu/root_menu.h"

PluginState::PluginState(const std::filesystem::path& settingsPath, const LogPlace& log)
    : options(settingsPath, log),
      stateWriter(options),
      changes(stateWriter),
      infos(loadInfos(options, changes)),
      controlBindings(loadControls(options)),
      gamepad(loadGamepad(options)),
      edits{FileWatch(settingsPath, options.languageFile(), FileWatch::Clock::now()), options.languageFile(),
            configuredStateFile(options.settings()), options.locale(), std::nullopt} {
    spdlog::info("Reading and Writing to ini finished. Internal state valid, building gui from {} elements",
                 infos.size());
    // Built in the body because it needs the infos, which the initializer list has already loaded.
    rootMenu = buildMenuTree(infos, options.locale(), animalInfosByType);
    spdlog::info("Initialization finished");
}

PluginState::~PluginState() = default;
