// One file checked from start to end: read, its kind told from its content
// or name, loaded as the plug-in loads that kind, and checked.
//
// brushwatch-check calls it for every file it is given; the tests call it on
// the shipped files.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "checker/finding.h"
#include "config/ini_scan.h"

enum class FileKind { Settings, Language, State };

struct FileCheck {
    std::optional<FileKind> kind;   // none when neither content nor name tells, and none was forced
    std::vector<Finding> findings;  // ordered by line, whole-file findings first
    // A settings file's langFilePath, where the plug-in opens it; none for a
    // language file or settings that name none.
    std::optional<std::filesystem::path> languageFile;
};

// The kind `scan` shows: a [LANG] section makes a language file, a [CONTROLS]
// section a settings file; without either, a [CATEGORY_RARITY] or
// [ANIMAL_RARITY] section makes a state file, a LOCALE key in [GENERAL] a
// language file and a logLevel key a settings file. When the content says
// neither or both, a file named Brushwatch.ini is the settings, a file in a
// Langs folder a language file and a file named state.ini a state file.
std::optional<FileKind> detectKind(const std::filesystem::path& path, const IniScan& scan);

// Checks the file at `path` as `forced`, or as the kind it shows.
FileCheck checkFile(const std::filesystem::path& path, std::optional<FileKind> forced = std::nullopt);
