/*
 * Drives readSettings over a test game folder and checks its three outcomes: Read with every value
 * in a fresh reading, Refused with the file, line and problem that stopped it, and Unsettled when
 * a file it needs is empty or missing as if mid-save. Each test builds its own GameFolder with
 * minimal settings, then overwrites the files under test. A LogCapture checks that each problem is
 * logged once per read.
 */
#include "config/settings_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/game_folder.h"
#include "tests/support/log_capture.h"

namespace {
namespace settings_reading_test {

using Status = SettingsRead::Status;

// The first 12 characters are "[CONTROLS]\r\n", so kBindings + 12 gives the same bindings with no
// header above them.
constexpr const char* kBindings =
    "[CONTROLS]\r\nMENU = 0x78\r\nSELECT = 0x0D\r\nCANCEL = 0x08\r\nUP = 0x26\r\nDOWN = 0x28\r\n";

struct ReadingCase {
    const char* name;
    std::string settings;
    Status status;
    // The last three fields are checked only for Refused cases; a line of 0 is expected where no
    // single line is at fault.
    std::string refusedFile = {};  // Refused: the file named
    int refusedLine = 0;
    std::string problem = {};
};

TEST(SettingsReading, ReadsWhatStartUpAcceptsAndRefusesWhatItRefuses) {
    const std::vector<ReadingCase> cases{
        {"the minimal settings", std::string("[GENERAL]\r\nlogLevel = debug\r\n\r\n") + kBindings, Status::Read},
        {"an empty CONTROLS section", "[GENERAL]\r\n[CONTROLS]\r\n", Status::Read},
        {"the CONTROLS header removed", std::string("[GENERAL]\r\nlogLevel = debug\r\n\r\n") + (kBindings + 12),
         Status::Refused, kSettingsFile, 4, "no [CONTROLS] section"},
        {"no CONTROLS at all", "[GENERAL]\r\nlogLevel = debug\r\n", Status::Refused, kSettingsFile, 0,
         "no [CONTROLS] section"},
        {"a language file that is not there",
         std::string("[GENERAL]\r\nlangFilePath = Brushwatch/Langs/xx.ini\r\n") + kBindings, Status::Refused,
         "Brushwatch/Langs/xx.ini", 0, "the language file cannot be read"},
        {"an empty settings file: a save under way", "", Status::Unsettled},
    };
    for (const ReadingCase& readingCase : cases) {
        SCOPED_TRACE(readingCase.name);
        GameFolder folder;
        folder.writeMinimalSettings();
        folder.write(kSettingsFile, readingCase.settings);
        const SettingsRead read = readSettings(kSettingsFile, kEnglishFile, kEnglishFile);
        EXPECT_EQ(read.status, readingCase.status);
        // A reading is present exactly when the status is Read; refused and unsettled results
        // carry none.
        EXPECT_EQ(read.reading.has_value(), readingCase.status == Status::Read);
        if (readingCase.status == Status::Refused) {
            EXPECT_EQ(read.refusal.file, std::filesystem::path(readingCase.refusedFile));
            EXPECT_EQ(read.refusal.line, readingCase.refusedLine);
            EXPECT_EQ(read.refusal.problem, readingCase.problem);
        }
    }
}

TEST(SettingsReading, ASettingsOrLanguageFileInTheMiddleOfASaveIsNotRead) {
    GameFolder folder;
    folder.writeMinimalSettings();
    // Removing the language file alone already makes the read unsettled; removing the settings
    // file too keeps it so.
    std::filesystem::remove(kEnglishFile);
    EXPECT_EQ(readSettings(kSettingsFile, kEnglishFile, kEnglishFile).status, Status::Unsettled)
        << "the language file in use, missing for a moment";
    std::filesystem::remove(kSettingsFile);
    EXPECT_EQ(readSettings(kSettingsFile, kEnglishFile, kEnglishFile).status, Status::Unsettled);
}

TEST(SettingsReading, ReadsEveryValueIntoNewObjects) {
    GameFolder folder;
    folder.writeMinimalSettings();
    folder.write(kSettingsFile, std::string("[GENERAL]\r\nlogLevel = trace\r\nlangFilePath = Brushwatch/Langs/de.ini\r\n"
                                            "stateFilePath = Brushwatch/other.ini\r\n\r\n") +
                                    kBindings + "\r\n[GAMEPAD]\r\nenabled = 1\r\n");
    folder.write("Brushwatch/Langs/de.ini", "[GENERAL]\r\nLOCALE = de\r\n[LANG]\r\nCA_BIRD = Vögel\r\n");
    const SettingsRead read = readSettings(kSettingsFile, kEnglishFile, kEnglishFile);
    ASSERT_EQ(read.status, Status::Read);
    const SettingsReading& reading = *read.reading;
    // Byte counts must equal the sizes of the files as written, and the language values, such as
    // the umlaut text, come from the de file the settings name.
    EXPECT_EQ(reading.settingsBytes, folder.read(kSettingsFile).size());
    EXPECT_EQ(reading.logLevel, spdlog::level::trace);
    EXPECT_EQ(reading.stateFile, std::filesystem::path("Brushwatch/other.ini"));
    EXPECT_EQ(reading.controlBindings.size(), 5u);
    EXPECT_TRUE(reading.gamepad.pad.has_value());
    EXPECT_EQ(reading.languageFile, std::filesystem::path("Brushwatch/Langs/de.ini"));
    EXPECT_EQ(reading.languageBytes, folder.read("Brushwatch/Langs/de.ini").size());
    EXPECT_EQ(reading.locale, "de");
    ASSERT_NE(reading.language, nullptr);
    EXPECT_STREQ(reading.language->GetValue("LANG", "CA_BIRD", ""), "Vögel");
}

TEST(SettingsReading, LogsEachProblemStartUpLogsOncePerReading) {
    GameFolder folder;
    folder.writeMinimalSettings();
    folder.write(kSettingsFile, std::string("[GENERAL]\r\nlogLevel = loud\r\n\r\n") + kBindings + "JUMP = 0x20\r\n");
    LogCapture log;
    const SettingsRead read = readSettings(kSettingsFile, kEnglishFile, kEnglishFile);
    ASSERT_EQ(read.status, Status::Read);
    // An unknown logLevel does not refuse the settings; it leaves logLevel empty and is logged, as
    // is the unknown JUMP binding, each exactly once for this single read.
    EXPECT_FALSE(read.reading->logLevel.has_value());
    const std::vector<std::string> texts = log.texts();
    const auto logged = [&texts](const std::string& part) {
        return std::ranges::count_if(texts, [&part](const std::string& text) { return text.find(part) != text.npos; });
    };
    EXPECT_EQ(logged("contains invalid value \"loud\""), 1);
    EXPECT_EQ(logged("Unkown control instruction in ini file: JUMP"), 1);
}

}  // namespace settings_reading_test
}  // namespace
