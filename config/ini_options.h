// The plug-in's configuration: the settings file, the chosen language file, the
// state file and the collation locale. It reads; the state file's writer
// (plugin/state_writer.h) writes.
//
// PluginState builds it first at start-up. The controls loader reads the
// settings document it keeps, the info loader and the state writer the paths,
// the collation its locale.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/log_file.h"
#include "config/settings_names.h"
#include "files/simple_ini.h"
#include "statefile/write_problem.h"

class IniOptions {
public:
    // Reads `settingsPath`, applies its log level, chooses the language file and
    // the state file and reads the locale. `log` is where the log went; the
    // state file may not be one of its files. Throws std::runtime_error when
    // the settings file cannot be loaded.
    explicit IniOptions(const std::filesystem::path& settingsPath, LogPlace log = {});
    IniOptions(const IniOptions&) = delete;
    IniOptions& operator=(const IniOptions&) = delete;

    // The settings document (multi-key), kept for the controls.
    const CSimpleIniA& settings() const { return settings_; }
    const std::filesystem::path& languageFile() const { return languageFile_; }
    // The language file as read for the locale, so that the infos' names come
    // from the same reading; null when it could not be loaded.
    const CSimpleIniA* language() const { return language_.get(); }
    const std::filesystem::path& stateFile() const { return stateFile_; }
    // The file the start-up reads the saved filters from: the state file,
    // unless the other place of the default state file holds later choices
    // (state_place.h).
    const std::filesystem::path& stateSource() const { return stateSource_; }
    // Why the default state file is not in the game folder; none when it is,
    // or when the settings name the state file.
    const std::optional<WriteProblem>& stateMovedFor() const { return stateMovedFor_; }
    const LogPlace& log() const { return log_; }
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
    LogPlace log_;
    std::filesystem::path stateFile_;
    std::filesystem::path stateSource_;
    std::optional<WriteProblem> stateMovedFor_;
    std::string locale_ = "en";
    bool stateFileUsable_ = true;
};
