/*
 * Builds the plug-in's options from the settings file at start-up. A missing or unreadable
 * settings file is fatal, with hints where a misplaced copy was found. The log level is applied
 * next, so each later message follows it. Unknown names are then warned about, and the language
 * and state files are chosen. A state path that clashes with other files is marked unusable. A
 * failed language load is only logged, leaving language() null for the info loader to fail on.
 */
#include "config/ini_options.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "files/ini_file.h"
#include "config/ini_scan.h"
#include "config/language_file.h"
#include "config/log_level.h"
#include "config/misplaced_files.h"
#include "config/settings_file.h"
#include "config/settings_names.h"
#include "config/settings_sections.h"
#include "config/state_place.h"
#include "log/log_text.h"
#include "platform/narrow_path.h"

namespace {

void applyLogLevel(const CSimpleIniA& settings, const std::filesystem::path& settingsPath) {
    const std::string value = settings.GetValue(kGeneral, "logLevel", "");
    // An empty or unknown name falls back to info with a warning. Flushing follows the same level,
    // so each message at or above it is written at once.
    if (const auto level = logLevelFromName(value)) {
        // Logged under the start-up level, before the new one takes effect.
        spdlog::info("Setting loglevel to \"{}\"", spdlog::level::to_string_view(*level));
        spdlog::set_level(*level);
        spdlog::flush_on(*level);
        return;
    }
    spdlog::set_level(spdlog::level::info);
    spdlog::flush_on(spdlog::level::info);
    warnOfInvalidLogLevel(settingsPath, value);
}

std::filesystem::path chooseLanguageFile(const CSimpleIniA& settings) {
    const std::optional<std::filesystem::path> configured = configuredLanguageFile(settings);
    // A configured path wins over detection. The log shows the setting's raw text, cut to length.
    if (!configured) {
        return detectLanguageFile();
    }
    spdlog::info("User provided language file path detected, overwriting automatic language detection. {}",
                 cutForLog(configuredPathText(settings, "langFilePath", "")));
    return *configured;
}

// After a start that found no settings: where they most likely are, on a line of its own.
void logWhereTheSettingsAre(const std::filesystem::path& settingsPath) {
    // At most one hint is logged: a ".txt" twin is looked for before a folder one level too deep.
    if (const auto twin = textFileTwin(settingsPath)) {
        spdlog::error("Found {} instead: Notepad added \".txt\" to the settings file's name. {}", pathForLog(*twin),
                      renameFix(*twin));
    } else if (const auto tooDeep = settingsTooDeep(settingsPath)) {
        spdlog::error("Found Brushwatch's folder one folder too deep, at {}. {}", pathForLog(tooDeep->parent_path()),
                      moveUpFix());
    }
}

// A copy of the settings saved with ".txt" added holds edits the player expects to count.
void warnAboutTextTwin(const std::filesystem::path& settingsPath) {
    if (const auto twin = textFileTwin(settingsPath)) {
        spdlog::warn("{} beside the settings is not read: Notepad added \".txt\" to its name. If your changes are in "
                     "it, delete {} first. {}",
                     pathForLog(*twin), pathForLog(settingsPath), renameFix(*twin));
    }
}

std::filesystem::path chooseStateFile(const CSimpleIniA& settings) {
    std::filesystem::path stateFile = configuredStateFile(settings);
    spdlog::debug("State file configured: {}", pathForLog(stateFile));
    return stateFile;
}

// Where the saved filters are read and saved: the default state file goes to
// the user's own folder when the game folder's cannot be written.
StatePlaces placeStateFile(const CSimpleIniA& settings, const std::filesystem::path& configured) {
    // saveTo gets every later save. readFrom, which the info loader reads first, may be another
    // file when that one was written last.
    StatePlaces places = statePlacesOf(settings, configured);
    if (places.gameFolderProblem) {
        spdlog::warn("Savefile {} cannot be written ({}), so the filters are saved to {} instead",
                     pathForLog(configured), wordsFor(*places.gameFolderProblem), pathForLog(places.saveTo));
    }
    if (places.readFrom != places.saveTo) {
        spdlog::info("Reading the saved filters from {}, the savefile written last; from now on they are saved to {}",
                     pathForLog(places.readFrom), pathForLog(places.saveTo));
    }
    return places;
}

}  // namespace

IniOptions::IniOptions(const std::filesystem::path& settingsPath, LogPlace log)
    : settings_(makeSettingsDocument()), log_(std::move(log)) {
    std::string settingsText;
    // The raw text is kept for the scan below, which sees each line as written, unlike the merged
    // document.
    const IniFileLoad settings = loadIniFile(settings_, settingsPath, NulBytes::EndText, &settingsText);
    if (settings.status != IniFileStatus::Loaded) {
        const std::string message = "Failed to load the ini file: " + narrowPath(settingsPath);
        if (settings.status == IniFileStatus::Unreadable) {
            spdlog::error("Settings file {} cannot be read: {}", pathForLog(settingsPath), settings.reason);
        }
        spdlog::critical("{}", message);
        // Both failures throw. Only Unreadable logs its reason, and only Missing looks for a
        // misplaced copy.
        if (settings.status == IniFileStatus::Missing) {
            logWhereTheSettingsAre(settingsPath);
        }
        throw std::runtime_error(message);
    }
    applyLogLevel(settings_, settingsPath);
    warnAboutTextTwin(settingsPath);
    // Each unknown name is kept for later use and warned about once here.
    unknownNames_ = ::unknownSettingsNames(scanIni(settingsText));
    for (const UnknownSettingsName& unknown : unknownNames_) {
        spdlog::warn("{}", messageOf(unknown, settingsPath));
    }
    languageFile_ = chooseLanguageFile(settings_);
    const StatePlaces places = placeStateFile(settings_, chooseStateFile(settings_));
    stateFile_ = places.saveTo;
    stateSource_ = places.readFrom;
    stateMovedFor_ = places.gameFolderProblem;
    // A non-empty text names the clash. stateFileUsable_ then stays false, so the info loader
    // reads no saved filters and the defaults apply.
    if (const std::string problem = statePathProblem(stateFile_, settingsPath, languageFile_, log_.file);
        !problem.empty()) {
        stateFileUsable_ = false;
        spdlog::error("State file {} {}. Brushwatch neither reads nor writes it, and the filters are kept in memory "
                      "only. Set stateFilePath in {} to a file of its own.",
                      pathForLog(stateFile_), problem, pathForLog(settingsPath));
    }

    // A single-key document: a key repeated in the language file keeps one value.
    auto language = std::make_unique<CSimpleIniA>(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false);
    const IniFileLoad languageLoad = loadIniFile(*language, languageFile_);
    if (languageLoad.status != IniFileStatus::Loaded) {
        // Not fatal here: the info loader fails on the same file right after.
        spdlog::error("Failed to load the language file {}", pathForLog(languageFile_));
        if (languageLoad.status == IniFileStatus::Unreadable) {
            spdlog::error("Language file {} cannot be read: {}", pathForLog(languageFile_), languageLoad.reason);
        }
        // language_ stays null and locale_ is left unset on this path.
        return;
    }
    // LOCALE in the general section picks the collation locale, with "en" when it is absent.
    locale_ = language->GetValue(kGeneral, "LOCALE", "en");
    spdlog::trace("Using locale {} for collation", cutForLog(locale_));
    // Moved in last, so language() is non-null only once a document has loaded and its locale is
    // read.
    language_ = std::move(language);
}
