#include "sim/game_settings.h"

#include <string>

#include "config/controls_config.h"
#include "config/gamepad_config.h"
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

// `read` applied to the settings document as the plug-in loads it (empty when
// it cannot be read). The loader's messages are the plug-in's to log when it
// starts, not ours.
template <class Read>
auto fromFile(const std::filesystem::path& settingsFile, Read read) {
    const SilentLog quiet;
    CSimpleIniA settings = makeSettingsDocument();
    if (loadIniFile(settings, settingsFile).status != IniFileStatus::Loaded) {
        settings.Reset();
    }
    return read(settings);
}

template <class Read>
auto fromText(std::string_view settingsText, Read read) {
    const SilentLog quiet;
    CSimpleIniA settings = makeSettingsDocument();
    if (settings.LoadData(settingsText.data(), settingsText.size()) < 0) {
        settings.Reset();
    }
    return read(settings);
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

PadControls padControlsOf(const CSimpleIniA& settings) {
    PadControls controls;
    const std::optional<PadBindings> pad = readGamepad(settings).pad;
    if (!pad) {
        return controls;
    }
    for (const PadBinding& binding : pad->bindings) {
        controls.try_emplace(nameOf<Control>(toValue(binding.control)),
                             std::vector<PlayerInput>{padInputOf(binding.action)});
    }
    if (pad->menuPress != 0) {
        std::vector<PlayerInput>& chord = controls[nameOf<Control>(toValue(Control::MENU))];
        if (pad->menuHold != 0) {
            chord.push_back(padInputOf(pad->menuHold));
        }
        chord.push_back(padInputOf(pad->menuPress));
    }
    return controls;
}

}  // namespace

ControlKeys readControlKeys(const std::filesystem::path& settingsFile) { return fromFile(settingsFile, controlKeysOf); }

ControlKeys controlKeysOfText(std::string_view settingsText) { return fromText(settingsText, controlKeysOf); }

PadControls readPadControls(const std::filesystem::path& settingsFile) { return fromFile(settingsFile, padControlsOf); }

PadControls padControlsOfText(std::string_view settingsText) { return fromText(settingsText, padControlsOf); }

std::filesystem::path readStateFilePath(const std::filesystem::path& settingsFile) {
    return fromFile(settingsFile, configuredStateFile);
}

}  // namespace sim
