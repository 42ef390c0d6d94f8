// Which key presses a scenario or the terminal sends for a menu control: the
// first binding of that control in the game folder's settings file, with the
// modifiers it asks for. Read once by the simulator before a run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct KeyChord {
    uint32_t key = 0;  // Windows virtual-key code, 1 to 255
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// Control name ("MENU", "SELECT", ...) to the chord of its first binding.
using ControlKeys = std::map<std::string, KeyChord, std::less<>>;

// The first binding of every bound control in the CONTROLS section of `settingsFile`.
ControlKeys readControlKeys(const std::filesystem::path& settingsFile);

// A virtual-key code written in decimal or as 0x hexadecimal; none outside 1 to 255.
std::optional<uint32_t> parseKeyCode(std::string_view text);

}  // namespace sim
