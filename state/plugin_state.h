// The plug-in's one state object, a local of ScriptMain for the whole run.
//
// Members are built in declaration order and destroyed in reverse, so the menu
// tree goes before the info tree it points into.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "input/control_binding.h"
#include "catalogue/info.h"
#include "config/ini_options.h"
#include "menu/menu_stack.h"

class AnimalInfo;
class CategoryMenu;

struct PluginState {
    // The settings file the plug-in reads, relative to the game folder.
    static constexpr const char* kSettingsPath = "Brushwatch/Brushwatch.ini";

    explicit PluginState(const std::filesystem::path& settingsPath = kSettingsPath);
    ~PluginState();
    PluginState(const PluginState&) = delete;
    PluginState& operator=(const PluginState&) = delete;

    MenuStack menuStack;
    IniOptions options;
    std::unordered_map<int32_t, int32_t> trackedPeds;  // ped handle -> blip handle
    std::vector<std::unique_ptr<IInfo>> infos;         // the main categories; they own the tree
    std::unordered_map<uint32_t, AnimalInfo*> animalInfosByType;  // animal-type hash -> leaf of `infos`
    std::unique_ptr<CategoryMenu> rootMenu;
    std::vector<ControlBinding> controlBindings;
};
