#include "sim/game_settings.h"

#include <string>

#include "config/controls_config.h"
#include "config/gamepad_config.h"
#include "config/ini_file.h"
#include "config/ini_integer.h"
#include "config/settings_file.h"
#include "config/silent_log.h"
#include "config/state_place.h"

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
    // A misspelt action gives its control nothing to press, as in the game.
    for (const PadBinding& binding : pad->bindings) {
        if (const std::optional<PlayerInput> input = padInputOf(binding.action)) {
            controls.try_emplace(nameOf<Control>(toValue(binding.control)), std::vector<PlayerInput>{*input});
        }
    }
    const std::optional<PlayerInput> hold = pad->menuHold != 0 ? padInputOf(pad->menuHold) : std::nullopt;
    const std::optional<PlayerInput> press = padInputOf(pad->menuPress);
    if (press && (pad->menuHold == 0 || hold)) {
        std::vector<PlayerInput>& chord = controls[nameOf<Control>(toValue(Control::MENU))];
        if (hold) {
            chord.push_back(*hold);
        }
        chord.push_back(*press);
    }
    return controls;
}

}  // namespace

ControlKeys readControlKeys(const std::filesystem::path& settingsFile) { return fromFile(settingsFile, controlKeysOf); }

ControlKeys controlKeysOfText(std::string_view settingsText) { return fromText(settingsText, controlKeysOf); }

PadControls readPadControls(const std::filesystem::path& settingsFile) { return fromFile(settingsFile, padControlsOf); }

PadControls padControlsOfText(std::string_view settingsText) { return fromText(settingsText, padControlsOf); }

std::filesystem::path readStateFilePath(const std::filesystem::path& settingsFile) {
    return fromFile(settingsFile, [](const CSimpleIniA& settings) {
        return statePlacesOf(settings, configuredStateFile(settings)).saveTo;
    });
}

}  // namespace sim
