// The section names of the settings file, and the keys of its GENERAL
// section, that Brushwatch does not know. Each is ignored with all it holds,
// so a misspelt [GAMPAD] switches the controller off and a misspelt
// [GENERALS] drops the paths; the message names the known name meant.
//
// IniOptions logs them at start-up; the checker reports them on their lines.
// The CONTROLS and GAMEPAD readers judge their own keys.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ini_scan.h"
#include "config/settings_sections.h"

// The sections Brushwatch reads from its settings file.
inline constexpr std::array<std::string_view, 3> kSettingsSections{kGeneral, kControls, kGamepad};
// The keys of its GENERAL section.
inline constexpr std::array<std::string_view, 3> kGeneralKeys{"logLevel", "langFilePath", "stateFilePath"};

struct UnknownSettingsName {
    enum class Kind {
        Section,     // a section header: everything up to the next header is ignored
        GeneralKey,  // a key in [GENERAL]
    };
    Kind kind;
    std::string name;                       // as written
    int line;                               // 1-based
    std::optional<std::string_view> meant;  // the known name nearest to it; none when none is near

    friend bool operator==(const UnknownSettingsName&, const UnknownSettingsName&) = default;
};

// The unknown names of the settings file `scan` holds, in file order: each
// header of an unknown section, and each unknown key of [GENERAL].
std::vector<UnknownSettingsName> unknownSettingsNames(const IniScan& scan);

// The line the log gives `unknown` in the settings file at `settingsPath`.
std::string messageOf(const UnknownSettingsName& unknown, const std::filesystem::path& settingsPath);
