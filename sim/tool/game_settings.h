// What the simulator needs of a game folder's settings file, read by the
// plug-in's own loaders so that it can never read them differently: which key
// presses a scenario or the terminal sends for a menu control (the first
// binding of that control, with the modifiers it asks for), and where the
// plug-in keeps its filters. Read once by the simulator before a run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/game_input.h"

namespace sim {

struct KeyChord {
    uint32_t key = 0;  // Windows virtual-key code, 1 to 255
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// Control name ("MENU", "SELECT", ...) to the chord of its first binding.
using ControlKeys = std::map<std::string, KeyChord, std::less<>>;

// Control name to the controller buttons pressed together to give it: the
// button of the first action bound to it, or the two of the MENU or BLIPS chord (an
// action the game binds to no button is pressed itself).
using PadControls = std::map<std::string, std::vector<PlayerInput>, std::less<>>;

// The first binding of every bound control in the CONTROLS section of
// `settingsFile`; none when the file cannot be read or has no such section.
ControlKeys readControlKeys(const std::filesystem::path& settingsFile);

// The same for the settings file's text, as a scenario carries it.
ControlKeys controlKeysOfText(std::string_view settingsText);

// The state file that the plug-in saves to with the settings at
// `settingsFile`, as it finds it (in the user's own folder when the game
// folder's cannot be written); the default one when the file cannot be read.
std::filesystem::path readStateFilePath(const std::filesystem::path& settingsFile);

// The controls of the GAMEPAD section of `settingsFile`, or of the settings'
// text; none when the controller is off or the file cannot be read.
PadControls readPadControls(const std::filesystem::path& settingsFile);
PadControls padControlsOfText(std::string_view settingsText);

// A virtual-key code as the settings file writes one; none outside 1 to 255.
std::optional<uint32_t> parseKeyCode(std::string_view text);

}  // namespace sim
