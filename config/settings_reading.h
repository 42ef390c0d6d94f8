// The settings file and the language file it names, read again while the game
// runs: into new objects, and judged as start-up judges them, so that the
// plug-in swaps them in whole or keeps what it runs with.
//
// The plug-in's reload reads through readSettings once a watched file has
// stood still after an edit. Nothing here asks the game anything: the game's
// own language was asked at start-up only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/common.h>

#include "config/gamepad_config.h"
#include "files/simple_ini.h"
#include "input/control_binding.h"

// What one reading found, ready to be swapped in.
struct SettingsReading {
    std::size_t settingsBytes = 0;
    // None when logLevel is missing or invalid: the default, info, then applies.
    std::optional<spdlog::level::level_enum> logLevel;
    std::filesystem::path stateFile;  // as stateFilePath names it; used from the next start
    std::vector<ControlBinding> controlBindings;
    GamepadReading gamepad;
    std::filesystem::path languageFile;
    std::size_t languageBytes = 0;
    std::unique_ptr<CSimpleIniA> language;  // the names (LANG) and the locale; null: the file in use, unchanged
    std::string locale = "en";
};

// Why start-up would refuse a reading: the first problem that stops it.
struct ReadingRefusal {
    std::filesystem::path file;
    int line = 0;  // 1-based; 0 when the problem has no line
    std::string problem;
};

struct SettingsRead {
    enum class Status {
        Read,       // `reading` holds it
        Unsettled,  // a file was missing, empty or could not be opened: an editor is still saving it
        Refused,    // start-up would refuse it: `refusal` says why
    };
    Status status = Status::Unsettled;
    std::optional<SettingsReading> reading;
    ReadingRefusal refusal;
};

// Reads the settings at `settingsPath` and the language file they name, or
// `detectedLanguage` (start-up's choice from the game's language) when they
// name none; the language file only when it is not `languageInUse` or was
// `languageEdited`. Logs the problems start-up logs while it reads them, once; a
// refused reading's problem is left to the caller. A language file that
// cannot be read is Unsettled when it is `languageInUse`, which an editor may
// be saving, and Refused when the settings newly name it.
SettingsRead readSettings(const std::filesystem::path& settingsPath, const std::filesystem::path& detectedLanguage,
                          const std::filesystem::path& languageInUse, bool languageEdited = true);
