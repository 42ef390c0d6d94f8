// The plug-in's configuration: the settings file, the chosen language file, the
// state file and the collation locale; and the writer of the state file.
//
// PluginState builds it first at start-up. The controls loader reads the
// settings document it keeps, the info loader the two paths, the collation its
// locale; every info hands its filter changes to persist.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/info_persister.h"
#include "config/filter_ledger.h"
#include "config/settings_names.h"
#include "platform/deferred_sync.h"
#include "platform/simple_ini.h"

class IniOptions : public IInfoPersister {
public:
    // Reads `settingsPath`, applies its log level, chooses the language file and
    // the state file and reads the locale. Throws std::runtime_error when the
    // settings file cannot be loaded.
    explicit IniOptions(const std::filesystem::path& settingsPath);
    // Waits until the saved state is on the disk.
    ~IniOptions() override;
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

    // Writes the filters of `infos` into the state file, keeping everything else
    // in it, and adds every choice the file lacks or an earlier write failed
    // to save. Never overwrites a state file that exists but cannot be read.
    // Once it returns, readers of the file see the new filters; the disk gets
    // them from a thread of their own.
    void persist(std::vector<IInfo*> infos) override;

    // Waits until every save so far is on the disk.
    void waitForDisk();

private:
    // Writes the entries the ledger has due into the state file; false when
    // the file was left as it was.
    bool saveDue();
    // Logs the syncs to the disk that failed since the last look.
    void reportDiskFailures();

    CSimpleIniA settings_;
    std::vector<UnknownSettingsName> unknownNames_;
    std::filesystem::path languageFile_;
    std::unique_ptr<CSimpleIniA> language_;
    std::filesystem::path stateFile_;
    std::string locale_ = "en";
    bool stateFileUsable_ = true;
    FilterLedger ledger_;
    DeferredSync diskSync_;  // last: its thread ends before anything else goes
};
