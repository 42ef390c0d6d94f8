// The checks of the paths that the settings file's GENERAL section names: a
// language file that is not there stops Brushwatch at start-up, and an
// environment variable that is not set stays in the state file's path as
// written.
//
// The settings check calls it.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "checker/finding.h"
#include "config/ini_scan.h"
#include "files/simple_ini.h"

// `document` is the file at `settingsPath` as the plug-in loads its settings;
// `scan` the same file's lines. Relative paths start in the game folder: the
// folder above the Brushwatch folder that holds the settings, or the current
// folder when the settings stand elsewhere.
std::vector<Finding> checkConfiguredPaths(const CSimpleIniA& document, const IniScan& scan,
                                          const std::filesystem::path& settingsPath);

// Where the plug-in opens `configured`, a path the settings at `settingsPath`
// name (see above).
std::filesystem::path inGameFolder(const std::filesystem::path& configured, const std::filesystem::path& settingsPath);

// The language file that langFilePath names, where the plug-in opens it (see
// above); none when the settings name none.
std::optional<std::filesystem::path> namedLanguageFile(const CSimpleIniA& document,
                                                       const std::filesystem::path& settingsPath);
