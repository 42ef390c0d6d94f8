/*
 * Checks IniOptions, which reads the settings file when it is built: the log level, the language
 * file, the locale and the state file path, along with the log lines and exceptions this produces.
 * Each table row rebuilds a game folder with its settings and language files and sets the
 * simulated game's language. It then builds IniOptions and compares the accessors and the global
 * spdlog level. Further tests cover settings that cannot be loaded, with hints about where they
 * probably are, a stray .txt copy, unknown sections and keys with the name meant, and a missing
 * language file that makes loadInfos throw before any state file exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "plugin/state_writer.h"
#include "tests/config/config_world.h"
#include "tests/support/simulated_game.h"
#include "tests/support/test_environment.h"

namespace {

using spdlog::level::level_enum;
using testing::StrEq;
using testing::ThrowsMessage;
namespace level = spdlog::level;

struct SettingsCase {
    const char* name;
    std::optional<std::string> general;  // the GENERAL section's lines; none: no such section
    // The language number the simulated game reports for this row.
    int32_t gameLanguage;
    std::vector<std::string> languageCodes;  // Langs/<code>.ini files present, each naming its code as LOCALE
    const char* languageFile;
    const char* stateFile;
    const char* locale;
    // The global spdlog level once construction is over.
    level_enum levelAfter;
    // Lines that must appear somewhere in the log; other lines may appear too.
    std::vector<LogLine> expectedLines;
};

class SettingsFile : public ConfigTest {};

TEST_F(SettingsFile, ChoosesLevelLanguageStateFileAndLocale) {
    // Variables for the %...% expansion rows. The undefined one is removed so it stays literal,
    // and the profile name checks a path in non-ASCII characters.
    setEnvironmentVariable("BW_TEST_SAVES", "Saves");
    setEnvironmentVariable("BW_TEST_PROFILE", "Łukasz Żółć");
    unsetEnvironmentVariable("BW_TEST_UNDEFINED");
    // {} takes the value as written, which is empty when the key is absent, as in the first row.
    const std::string invalidLevel =
        "\"logLevel\" in ini file Brushwatch/Brushwatch.ini is either not present or contains invalid value \"{}\". "
        "Using default Info loglevel.";
    // Info is not accepted as a level name, so the level stays info. warn is announced as warning.
    // off is announced before it takes effect and is then the only line. Numbers 0 and 42 give en,
    // 2 asks for de and 9 for zh-Hant; a missing file falls back to cn and then en, with one
    // warning per step. A configured langFilePath is used without a check, its backslashes become
    // /, and LOCALE in GENERAL is ignored.
    const std::vector<SettingsCase> cases{
        {"no GENERAL section",
         std::nullopt,
         0,
         {"en"},
         "Brushwatch/Langs/en.ini",
         "Brushwatch/state.ini",
         "en",
         level::info,
         {{level::warn, fmt::format(fmt::runtime(invalidLevel), "")}, {level::info, "Detected language \"en\""}}},
        {"logLevel off still announces itself",
         "logLevel = off\r\n",
         0,
         {"en"},
         "Brushwatch/Langs/en.ini",
         "Brushwatch/state.ini",
         "en",
         level::off,
         {{level::info, "Setting loglevel to \"off\""}}},
        {"logLevel Info is not a level name",
         "logLevel = Info\r\n",
         0,
         {"en"},
         "Brushwatch/Langs/en.ini",
         "Brushwatch/state.ini",
         "en",
         level::info,
         {{level::warn, fmt::format(fmt::runtime(invalidLevel), "Info")}}},
        {"logLevel warn is logged as warning",
         "logLevel = warn\r\n",
         0,
         {"en"},
         "Brushwatch/Langs/en.ini",
         "Brushwatch/state.ini",
         "en",
         level::warn,
         {{level::info, "Setting loglevel to \"warning\""}}},
        {"game language 11 is Spanish",
         "logLevel = trace\r\n",
         11,
         {"en", "es"},
         "Brushwatch/Langs/es.ini",
         "Brushwatch/state.ini",
         "es",
         level::trace,
         {{level::info, "Detected language \"es\""},
          {level::debug, withNativeSeparators("Using language file Brushwatch/Langs/es.ini")}, 
          {level::trace, "Using locale es for collation"}}},
        {"game language 42 is English",
         "logLevel = trace\r\n",
         42,
         {"en"},
         "Brushwatch/Langs/en.ini",
         "Brushwatch/state.ini",
         "en",
         level::trace,
         {{level::info, "Detected language \"en\""}}},
        {"German without its file falls back to English",
         "logLevel = trace\r\n",
         2,
         {"en"},
         "Brushwatch/Langs/en.ini",
         "Brushwatch/state.ini",
         "en",
         level::trace,
         {{level::warn, withNativeSeparators("No translation file found for language code \"de\". Fallback to "
                                             "english translation with file Brushwatch/Langs/en.ini")}}},
        {"game language 9 is Traditional Chinese, with a file of its own",
         "logLevel = trace\r\n",
         9,
         {"en", "cn", "zh-Hant"},
         "Brushwatch/Langs/zh-Hant.ini",
         "Brushwatch/state.ini",
         "zh-Hant",
         level::trace,
         {{level::info, "Detected language \"zh-Hant\""}}},
        {"Traditional Chinese without its file falls back to Simplified",
         "logLevel = trace\r\n",
         9,
         {"en", "cn"},
         "Brushwatch/Langs/cn.ini",
         "Brushwatch/state.ini",
         "cn",
         level::trace,
         {{level::warn, withNativeSeparators("No translation file found for language code \"zh-Hant\". Fallback to "
                                             "Simplified Chinese translation with file Brushwatch/Langs/cn.ini")}}},
        {"Traditional Chinese without either Chinese file falls back to English",
         "logLevel = trace\r\n",
         9,
         {"en"},
         "Brushwatch/Langs/en.ini",
         "Brushwatch/state.ini",
         "en",
         level::trace,
         {{level::warn, withNativeSeparators("No translation file found for language code \"zh-Hant\". Fallback to "
                                             "Simplified Chinese translation with file Brushwatch/Langs/cn.ini")},
          {level::warn, withNativeSeparators("No translation file found for language code \"cn\". Fallback to "
                                             "english translation with file Brushwatch/Langs/en.ini")}}},
        {"a configured language file is taken unchecked",
         "logLevel = trace\r\nlangFilePath = Langs/none.ini\r\n",
         0,
         {"en"},
         "Langs/none.ini",
         "Brushwatch/state.ini",
         "en",
         level::trace,
         {{level::info,
           "User provided language file path detected, overwriting automatic language detection. Langs/none.ini"},
          {level::err, "Failed to load the language file Langs/none.ini"}}},
        {"a defined variable in the state path is expanded",
         "stateFilePath = %BW_TEST_SAVES%/state.ini\r\n",
         0,
         {"en"},
         "Brushwatch/Langs/en.ini",
         "Saves/state.ini",
         "en",
         level::info,
         {}},
        {"an undefined variable stays as written",
         "logLevel = debug\r\nstateFilePath = %BW_TEST_UNDEFINED%/s.ini\r\n",
         0,
         {"en"},
         "Brushwatch/Langs/en.ini",
         "%BW_TEST_UNDEFINED%/s.ini",
         "en",
         level::debug,
         {{level::debug, "State file configured: %BW_TEST_UNDEFINED%/s.ini"}}},
        {"a configured language file in Windows notation",
         "langFilePath = Brushwatch\\Langs\\fr.ini\r\n",
         0,
         {"en", "fr"},
         "Brushwatch/Langs/fr.ini",
         "Brushwatch/state.ini",
         "fr",
         level::info,
         {}},
        {"a state path in a user's own characters",
         "logLevel = debug\r\nstateFilePath = %BW_TEST_PROFILE%\\Brushwatch Zoë\\state.ini\r\n",
         0,
         {"en"},
         "Brushwatch/Langs/en.ini",
         "Łukasz Żółć/Brushwatch Zoë/state.ini",
         "en",
         level::debug,
         {}},
        {"LOCALE comes from the language file only",
         "LOCALE = pt\r\n",
         1,
         {"en", "fr"},
         "Brushwatch/Langs/fr.ini",
         "Brushwatch/state.ini",
         "fr",
         level::info,
         {}},
    };
    for (const SettingsCase& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder rowFolder;
        log.clear();
        // Reset for every row, because building IniOptions in the previous row changed the global
        // level.
        spdlog::set_level(level::debug);
        sim::host().world.gameLanguage = row.gameLanguage;
        // A CONTROLS section is always present, so only the GENERAL lines differ between rows.
        rowFolder.write(kSettingsFile,
                        (row.general ? "[GENERAL]\r\n" + *row.general : "") + "[CONTROLS]\r\nUP = 38\r\n");
        // Each file's LOCALE equals its code, so locale() shows which file was chosen.
        for (const std::string& code : row.languageCodes) {
            rowFolder.write("Brushwatch/Langs/" + code + ".ini", "[GENERAL]\r\nLOCALE = " + code + "\r\n");
        }

        const IniOptions options(kSettingsFile);

        EXPECT_EQ(options.languageFile(), utf8Path(row.languageFile));
        EXPECT_EQ(options.stateFile(), utf8Path(row.stateFile));
        EXPECT_STREQ(options.locale(), row.locale);
        EXPECT_EQ(spdlog::get_level(), row.levelAfter);
        const auto lines = log.lines();
        // A containment check only: each expected line must be present, wherever it comes.
        for (const LogLine& expected : row.expectedLines) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
        }
        // With the level off, the announcement must be the only line logged.
        if (row.levelAfter == level::off) {
            EXPECT_EQ(lines.size(), 1u) << "nothing is logged once the level is off";
        }
    }
}

TEST_F(SettingsFile, SettingsFileThatCannotBeLoadedFailsConstruction) {
    const std::string moveUp =
        "Move it up one folder, into the game folder (where the game's .exe is), so that the settings are "
        "Brushwatch/Brushwatch.ini there.";
    struct Case {
        const char* name;
        bool directory;         // a directory where the file should be
        const char* elsewhere;  // where the settings are instead, or null
        const char* reason;     // the error line before the critical one, when there is something to read
        std::string hint;       // the error line after it, where the settings most likely are; empty for none
    };
    // A hint is given only for a copy with .txt added or one folder too deep. A copy under
    // Mods/Brushwatch gets none.
    const Case cases[]{
        {"missing", false, nullptr, nullptr, {}},
        {"a directory in its place", true, nullptr,
         "Settings file Brushwatch/Brushwatch.ini cannot be read: it is not a regular file", {}},
        {"saved by Notepad with .txt added", false, "Brushwatch/Brushwatch.ini.txt", nullptr,
         // As the start was given the settings' path, as the line before it names them.
         "Found Brushwatch/Brushwatch.ini.txt instead: Notepad added \".txt\" to the settings file's name. Rename "
         "Brushwatch.ini.txt to Brushwatch.ini (Windows Explorer shows the \".txt\" once View > File name "
         "extensions is ticked)."},
        {"one folder too deep, in another Brushwatch folder", false, "Brushwatch/Brushwatch/Brushwatch.ini", nullptr,
         withNativeSeparators("Found Brushwatch's folder one folder too deep, at Brushwatch/Brushwatch. ") + moveUp},
        {"one folder too deep, in the folder the zip was extracted into", false,
         "Brushwatch-0.1.0/Brushwatch/Brushwatch.ini", nullptr,
         withNativeSeparators("Found Brushwatch's folder one folder too deep, at Brushwatch-0.1.0/Brushwatch. ") +
             moveUp},
        {"in a folder that is no copy of Brushwatch's", false, "Mods/Brushwatch/Brushwatch.ini", nullptr, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder rowFolder;
        log.clear();
        if (row.directory) {
            // A directory at the file's path gives the not-a-regular-file reason.
            std::filesystem::create_directories(kSettingsFile);
        }
        if (row.elsewhere != nullptr) {
            // A minimal loadable settings text, so that only its location can be wrong.
            rowFolder.write(row.elsewhere, "[CONTROLS]\r\nMENU = 0x78\r\n");
        }
        // The exception and its message are the same whatever the cause.
        EXPECT_THAT([] { IniOptions options(kSettingsFile); },
                    ThrowsMessage<std::runtime_error>(StrEq("Failed to load the ini file: Brushwatch/Brushwatch.ini")));
        // Exact order: the reason if there is one, then the critical line, then the hint if there
        // is one.
        std::vector<LogLine> expected{{level::critical, "Failed to load the ini file: Brushwatch/Brushwatch.ini"}};
        if (row.reason != nullptr) {
            expected.insert(expected.begin(), {level::err, row.reason});
        }
        if (!row.hint.empty()) {
            expected.push_back({level::err, row.hint});
        }
        EXPECT_EQ(log.lines(), expected);
    }
}

// Notepad's "Save as" adds ".txt" unless told otherwise: the edits in such a
// copy would be lost on the player without a word.
TEST_F(SettingsFile, ACopyOfTheSettingsWithTxtAddedIsNamedInTheLog) {
    // With both files present, the real settings are read and the copy is only warned about.
    folder.write(kSettingsFile, "[GENERAL]\r\nlogLevel = info\r\n[CONTROLS]\r\nMENU = 0x78\r\n");
    folder.write("Brushwatch/Brushwatch.ini.txt", "[GENERAL]\r\nlogLevel = debug\r\n[CONTROLS]\r\nMENU = 0x79\r\n");

    const IniOptions options(kSettingsFile);

    const std::vector<LogLine> lines = log.lines();
    const LogLine expected{
        level::warn,
        "Brushwatch/Brushwatch.ini.txt beside the settings is not read: Notepad added \".txt\" to its name. If your "
        "changes are in it, delete Brushwatch/Brushwatch.ini first. Rename Brushwatch.ini.txt to Brushwatch.ini "
        "(Windows Explorer shows the \".txt\" once View > File name extensions is ticked)."};
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

// A misspelt section or GENERAL key is ignored with all it holds; the log
// says so on its line and names what was most likely meant.
TEST_F(SettingsFile, UnknownSectionsAndGeneralKeysAreLoggedWithTheNameMeant) {
    const std::string head = "[GENERAL]\r\nlogLevel = debug\r\n";
    const std::string controls = "[CONTROLS]\r\nMENU = 0x78\r\n";
    struct Case {
        const char* name;
        std::string settings;
        std::vector<std::string> warnings;
    };
    // [gamepad] in lower case counts as known, so section names match in any letter case.
    const Case cases[]{
        {"known names only", head + controls + "[gamepad]\r\nenabled = 0\r\n", {}},
        {"a misspelt section", head + controls + "[GAMPAD]\r\nenabled = 1\r\n",
         {"Unknown section [GAMPAD] on line 5 of Brushwatch/Brushwatch.ini: Brushwatch ignores it and every line in "
          "it. Did you mean [GAMEPAD]?"}},
        {"a section like none", head + controls + "[My notes]\r\n",
         {"Unknown section [My notes] on line 5 of Brushwatch/Brushwatch.ini: Brushwatch ignores it and every line in "
          "it. The sections are [GENERAL], [CONTROLS] and [GAMEPAD]."}},
        {"a misspelt key", head + "stateFile = my.ini\r\n" + controls,
         {"Unknown key stateFile in the GENERAL section, on line 3 of Brushwatch/Brushwatch.ini: Brushwatch ignores "
          "it. Did you mean stateFilePath?"}},
        {"LOCALE, which the language file holds", head + "LOCALE = fr\r\n" + controls,
         {"Unknown key LOCALE in the GENERAL section, on line 3 of Brushwatch/Brushwatch.ini: Brushwatch ignores it. "
          "LOCALE is read from the language file."}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder rowFolder;
        rowFolder.write(kSettingsFile, row.settings);
        log.clear();

        const IniOptions options(kSettingsFile);

        std::vector<std::string> warnings;
        for (const LogLine& line : log.lines()) {
            // Only the unknown-name warnings are compared; other warnings do not matter here.
            if (line.level == level::warn && line.text.starts_with("Unknown ")) {
                warnings.push_back(line.text);
            }
        }
        EXPECT_EQ(warnings, row.warnings);
    }
}

TEST_F(SettingsFile, MissingLanguageFileEndsTheInfoLoad) {
    writeSettings("langFilePath = Langs/none.ini\r\n");
    IniOptions options(kSettingsFile);
    StateWriter writer(options);
    // Cleared after construction, because IniOptions already logs this failure. The err line
    // checked below is the one loadInfos logs.
    log.clear();
    EXPECT_THAT([&] { loadInfos(options, writer); },
                ThrowsMessage<std::runtime_error>(StrEq("Error! Failed to load the language file: Langs/none.ini")));
    EXPECT_EQ(log.lines(), (std::vector<LogLine>{{level::err, "Failed to load the language file Langs/none.ini"}}));
    // Loading stopped before anything was written, so no state file exists.
    EXPECT_FALSE(folder.exists(kStateFile));
}

}  // namespace
