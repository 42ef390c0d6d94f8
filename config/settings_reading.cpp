/*
 * Reads the settings file again, and its language file when needed, into a fresh SettingsReading,
 * applying start-up's checks and ending as Read, Unsettled or Refused. The settings are loaded and
 * scanned first. A bad log level and unknown names are only logged, while unreadable controls
 * refuse the whole reading. The language file is loaded only when it differs from the one in use
 * or was edited. Otherwise the reading's language stays null, and the caller keeps its current
 * document.
 */
#include "config/settings_reading.h"

#include <algorithm>
#include <utility>

#include <spdlog/spdlog.h>

#include "config/controls_config.h"
#include "files/ini_file.h"
#include "config/ini_scan.h"
#include "config/log_level.h"
#include "config/settings_file.h"
#include "config/settings_names.h"
#include "config/settings_sections.h"
#include "log/log_text.h"

namespace {

// The line a reader looks for the missing CONTROLS section at: the first
// binding left under another header, where the section's own header was.
int strayControlLine(const IniScan& scan) {
    // A control key under another header marks where a lost or misspelt CONTROLS header most
    // likely stood; controlNamed tells a binding key from others.
    const auto stray = std::ranges::find_if(scan.entries, [](const IniEntryLine& entry) {
        return !sameIniName(entry.section, kControls) && controlNamed(entry.key).has_value();
    });
    return stray == scan.entries.end() ? 0 : stray->line;
}

SettingsRead refused(const std::filesystem::path& file, int line, std::string problem) {
    SettingsRead read;
    read.status = SettingsRead::Status::Refused;
    read.refusal = {file, line, std::move(problem)};
    return read;
}

}  // namespace

SettingsRead readSettings(const std::filesystem::path& settingsPath, const std::filesystem::path& detectedLanguage,
                          const std::filesystem::path& languageInUse, bool languageEdited) {
    CSimpleIniA settings = makeSettingsDocument();
    std::string settingsText;
    // A failed load or an empty file returns the default Unsettled status, since an editor may
    // still be writing it.
    if (loadIniFile(settings, settingsPath, NulBytes::EndText, &settingsText).status != IniFileStatus::Loaded ||
        settingsText.empty()) {
        return {};
    }
    SettingsReading reading;
    reading.settingsBytes = settingsText.size();
    const std::string level = settings.GetValue(kGeneral, "logLevel", "");
    reading.logLevel = logLevelFromName(level);
    if (!reading.logLevel) {
        warnOfInvalidLogLevel(settingsPath, level);  // as start-up warns, which then falls back to info
    }
    const IniScan scan = scanIni(settingsText);
    for (const UnknownSettingsName& unknown : unknownSettingsNames(scan)) {
        spdlog::warn("{}", messageOf(unknown, settingsPath));
    }
    reading.stateFile = configuredStateFile(settings);
    try {
        reading.controlBindings = readControls(settings).bindings;
    } catch (const ControlsUnreadable& unreadable) {
        // A missing section points at the stray binding with a fixed message; a present but bad
        // one points at its own header with the reader's message.
        const bool missing = settings.GetSection(kControls) == nullptr;
        return refused(settingsPath, missing ? strayControlLine(scan) : sectionLine(scan, kControls),
                       missing ? "no [CONTROLS] section" : unreadable.what());
    }
    reading.gamepad = readGamepad(settings);

    reading.languageFile = configuredLanguageFile(settings).value_or(detectedLanguage);
    SettingsRead read;
    read.status = SettingsRead::Status::Read;
    // Same file and no edit: nothing is loaded, and the null language tells the caller to keep its
    // own.
    if (reading.languageFile == languageInUse && !languageEdited) {
        read.reading = std::move(reading);
        return read;
    }
    // Unlike the settings document, the language document keeps one value per key.
    auto language = std::make_unique<CSimpleIniA>(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false);
    std::string languageText;
    const IniFileLoad load = loadIniFile(*language, reading.languageFile, NulBytes::EndText, &languageText);
    if (load.status != IniFileStatus::Loaded) {
        // The file in use failing to load is left Unsettled as a save in progress; only a file the
        // settings newly name is refused.
        if (reading.languageFile == languageInUse) {
            return {};
        }
        spdlog::error("Failed to load the language file {}", pathForLog(reading.languageFile));
        return refused(reading.languageFile, 0, "the language file cannot be read");
    }
    reading.languageBytes = languageText.size();
    // A language file with no LOCALE in GENERAL gives "en".
    reading.locale = language->GetValue(kGeneral, "LOCALE", "en");
    reading.language = std::move(language);
    read.reading = std::move(reading);
    return read;
}
