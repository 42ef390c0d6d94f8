// The settings file's document options and the paths its GENERAL section
// names, read one way for the plug-in, the checker and the simulator.
//
// IniOptions reads the settings through these at start-up; the checker and
// brushwatch-sim read a game folder's settings through them too.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files/simple_ini.h"

// An empty settings document: UTF-8, several values per key, single-line values.
inline CSimpleIniA makeSettingsDocument() {
    return CSimpleIniA(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/true, /*a_bMultiLine=*/false);
}

// The text of a path in [GENERAL] (`key`, `fallback` when missing), without
// the quotes around it, if any.
std::string configuredPathText(const CSimpleIniA& settings, const char* key, const char* fallback);

// The language file that langFilePath names, taken as it is written but for
// quotes around it; none
// when it is missing or empty, and the game's language decides.
std::optional<std::filesystem::path> configuredLanguageFile(const CSimpleIniA& settings);

// The state file that stateFilePath names, Brushwatch/state.ini by default,
// with %NAME% references expanded.
std::filesystem::path configuredStateFile(const CSimpleIniA& settings);

// Why `stateFile` cannot hold the saved filters, as words that follow its path
// in a message ("is the settings file"); empty when it can. Writing there would
// rewrite a file the plug-in reads as something else and drop lines of it: the
// settings file, the language file in use, any file in the Langs folder
// beside the settings, or the log file `logFile` and its rotated copies. A
// path that, made absolute and with the writer's temporary names added, is
// longer than the system's file calls take is refused too.
// All four paths are as the plug-in opens them (relative to one folder).
std::string statePathProblem(const std::filesystem::path& stateFile, const std::filesystem::path& settingsFile,
                             const std::optional<std::filesystem::path>& languageFile,
                             const std::filesystem::path& logFile);
