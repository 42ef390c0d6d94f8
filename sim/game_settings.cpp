#include "sim/game_settings.h"

#include <string>
#include <utility>

#include "config/controls_config.h"
#include "config/gamepad_config.h"
#include "files/ini_file.h"
#include "files/ini_integer.h"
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

// The buttons pressed together for `chord`; none when it has no chord, or
// when one of its actions is on no button and not in the game.
std::optional<std::vector<PlayerInput>> chordInputs(const PadChord& chord) {
    if (!chord.bound()) {
        return std::nullopt;
    }
    std::vector<PlayerInput> buttons;
    for (const PadAction action : {chord.hold, chord.press}) {
        if (action == 0) {
            continue;
        }
        const std::optional<PlayerInput> input = padInputOf(action);
        if (!input) {
            return std::nullopt;
        }
        buttons.push_back(*input);
    }
    return buttons;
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
    for (const auto& [chord, control] : {std::pair{pad->menu, Control::MENU}, std::pair{pad->blips, Control::BLIPS}}) {
        if (std::optional<std::vector<PlayerInput>> buttons = chordInputs(chord)) {
            controls.emplace(nameOf<Control>(toValue(control)), std::move(*buttons));
        }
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
