#include "sim/game_settings.h"

#include <string>

#include "config/controls_config.h"
#include "config/ini_file.h"
#include "config/ini_integer.h"
#include "config/settings_file.h"
#include "config/silent_log.h"

namespace sim {

std::optional<uint32_t> parseKeyCode(std::string_view text) {
    const int64_t code = parseIniInteger(std::string(text).c_str(), -1);
    if (code < 1 || code > 255) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(code);
}

namespace {

// The settings document as the plug-in loads it; left empty when it cannot be read.
void loadSettings(CSimpleIniA& settings, const std::filesystem::path& settingsFile) {
    if (loadIniFile(settings, settingsFile).status != IniFileStatus::Loaded) {
        settings.Reset();
    }
}

ControlKeys controlKeysOf(const CSimpleIniA& settings) {
    ControlKeys keys;
    try {
        for (const ControlBinding& binding : readControls(settings).bindings) {
            keys.try_emplace(nameOf<Control>(toValue(binding.control)),
                             KeyChord{static_cast<uint32_t>(binding.keyCode), binding.ctrl, binding.alt, binding.shift});
        }
    } catch (const ControlsUnreadable&) {
        // No bindings: scenarios must press keys by code.
    }
    return keys;
}

}  // namespace

ControlKeys readControlKeys(const std::filesystem::path& settingsFile) {
    // The loader's messages are the plug-in's to log when it starts, not ours.
    const SilentLog quiet;
    CSimpleIniA settings = makeSettingsDocument();
    loadSettings(settings, settingsFile);
    return controlKeysOf(settings);
}

ControlKeys controlKeysOfText(std::string_view settingsText) {
    const SilentLog quiet;
    CSimpleIniA settings = makeSettingsDocument();
    if (settings.LoadData(settingsText.data(), settingsText.size()) < 0) {
        settings.Reset();
    }
    return controlKeysOf(settings);
}

std::filesystem::path readStateFilePath(const std::filesystem::path& settingsFile) {
    const SilentLog quiet;
    CSimpleIniA settings = makeSettingsDocument();
    loadSettings(settings, settingsFile);
    return configuredStateFile(settings);
}

}  // namespace sim
