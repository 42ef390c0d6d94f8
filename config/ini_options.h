// The plug-in's configuration: the settings file, the chosen language file, the
// state file and the collation locale; and the writer of the state file.
//
// PluginState builds it first at start-up. The controls loader reads the
// settings document it keeps, the info loader the two paths, the collation its
// locale; every info hands its filter changes to persist.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/info_persister.h"
#include "platform/simple_ini.h"

class IniOptions : public IInfoPersister {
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
    const std::filesystem::path& stateFile() const { return stateFile_; }
    // Locale name for collation, "en" unless the language file names another.
    const char* locale() const { return locale_.c_str(); }

    // Writes the filters of `infos` into the state file, keeping everything else
    // in it. Never overwrites a state file that exists but cannot be read.
    void persist(std::vector<IInfo*> infos) override;

private:
    CSimpleIniA settings_;
    std::filesystem::path languageFile_;
    std::filesystem::path stateFile_;
    std::string locale_ = "en";
};
