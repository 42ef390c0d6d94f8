// The plug-in's configuration: the settings file, the chosen language file, the
// state file and the collation locale. It reads; the state file's writer
// (savefile/state_writer.h) writes.
//
// PluginState builds it first at start-up. The controls loader reads the
// settings document it keeps, the info loader and the state writer the paths,
// the collation its locale.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/settings_names.h"
#include "config/simple_ini.h"

class IniOptions {
public:
    // Reads `settingsPath`, applies its log level, chooses the language file and
    // the state file and reads the locale. Throws std::runtime_error when the
    // settings file cannot be loaded.
    explicit IniOptions(const std::filesystem::path& settingsPath);
    IniOptions(const IniOptions&) = delete;
    IniOptions& operator=(const IniOptions&) = delete;

    // The settings document (multi-key), kept for the controls.
    const CSimpleIniA& settings() const { return settings_; }
    const std::filesystem::path& languageFile() const { return languageFile_; }
    // The language file as read for the locale, so that the infos' names come
    // from the same reading; null when it could not be loaded.
    const CSimpleIniA* language() const { return language_.get(); }
    const std::filesystem::path& stateFile() const { return stateFile_; }
    // False when the state file's path names a file the plug-in reads as
    // something else (statePathProblem): then it is neither read nor written,
    // and the filters live in memory only.
    bool stateFileUsable() const { return stateFileUsable_; }
    // The settings' sections and GENERAL keys that Brushwatch does not know, as logged.
    const std::vector<UnknownSettingsName>& unknownSettingsNames() const { return unknownNames_; }
    // Locale name for collation, "en" unless the language file names another.
    const char* locale() const { return locale_.c_str(); }

private:
    CSimpleIniA settings_;
    std::vector<UnknownSettingsName> unknownNames_;
    std::filesystem::path languageFile_;
    std::unique_ptr<CSimpleIniA> language_;
    std::filesystem::path stateFile_;
    std::string locale_ = "en";
    bool stateFileUsable_ = true;
};
