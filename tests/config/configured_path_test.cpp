// Paths as players write them in the settings: UTF-8 text, Windows separators,
// %NAME% references, quotes. The same text must name the same file on both builds.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/expand_environment.h"
#include "config/log_file.h"
#include "config/settings_file.h"
#include "statefile/state_file.h"
#include "platform/narrow_path.h"
#include "tests/support/game_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_environment.h"

namespace {

TEST(ExpandEnvironment, FollowsTheWindowsRules) {
    setEnvironmentVariable("BW_TEST_HOME", "C:/Users/me");
    // Outside every ANSI code page but one: lost unless expanded in UTF-16.
    setEnvironmentVariable("BW_TEST_PROFILE", "C:/Users/Łukasz Żółć ß");
    unsetEnvironmentVariable("BW_TEST_NOBODY");
    struct Case {
        const char* text;
        const char* expanded;
    };
    const Case cases[]{
        {"Brushwatch/state.ini", "Brushwatch/state.ini"},
        {"%BW_TEST_HOME%/state.ini", "C:/Users/me/state.ini"},
        {"%BW_TEST_NOBODY%/state.ini", "%BW_TEST_NOBODY%/state.ini"},
        {"%BW_TEST_NOBODY%BW_TEST_HOME%", "%BW_TEST_NOBODY%BW_TEST_HOME%"},
        {"a%BW_TEST_HOME%b%BW_TEST_HOME%",
         "aC:/Users/meb"
         "C:/Users/me"},
        {"100% sure", "100% sure"},
        {"%%", "%%"},
        {"%BW_TEST_HOME", "%BW_TEST_HOME"},
        {"", ""},
        {"%BW_TEST_PROFILE%/Brushwatch/state.ini", "C:/Users/Łukasz Żółć ß/Brushwatch/state.ini"},
        {"Zoë/%BW_TEST_HOME%/Ñandú.ini", "Zoë/C:/Users/me/Ñandú.ini"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(narrowPath(expandEnvironment(utf8Path(row.text))), row.expanded);
    }
}

// References that expand to more than any path holds are an error, found
// before the whole expansion is made.
TEST(ExpandEnvironment, PathLongerThanTheSystemTakesIsAnErrorAndStaysAsWritten) {
    setEnvironmentVariable("BW_TEST_LONG", std::string(20000, 'a').c_str());
    const LogCapture log;
    const std::string configured = "%BW_TEST_LONG%/%BW_TEST_LONG%/state.ini";

    EXPECT_EQ(narrowPath(expandEnvironment(utf8Path(configured))), configured);

    const std::vector<LogLine> lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (LogLine{spdlog::level::err,
                                 "Failed to expand environment variables in string \"" + configured + "\""}));
    EXPECT_EQ(lines[1].level, spdlog::level::err);
    EXPECT_NE(lines[1].text.find("The expanded path would be longer than the " + std::to_string(maxPathLength())),
              std::string::npos)
        << lines[1].text;
    unsetEnvironmentVariable("BW_TEST_LONG");
}

// The writer names its temporary files after the state file: a path the
// system takes, but not with those names added, is refused at the start, and
// not read at every start and failed at every save.
TEST(ConfiguredPath, StatePathIsMeasuredWholeWithTheWritersTemporaryNames) {
    const GameFolder folder;
    const std::size_t prefix = std::filesystem::absolute("x").native().size() - 1;  // the game folder and a separator
    const std::size_t room = maxFilePathLength() - kLongestStateSuffix - prefix;
    for (const std::size_t length : {room, room + 1}) {
        SCOPED_TRACE(length);
        std::string path;  // folders of 100 characters, then the file's own name
        while (length - path.size() > 200) {
            path += std::string(100, 'd') + "/";
        }
        path += std::string(length - path.size(), 's');

        const std::string problem = statePathProblem(pathFromNarrow(path), kSettingsFile, std::nullopt, kLogFile);

        EXPECT_EQ(problem.empty(), length == room) << problem;
    }
}

TEST(ConfiguredPath, NamesTheSameFileOnEveryBuild) {
    GameFolder folder;
    struct Case {
        const char* configured;  // as written in the settings file
        const char* file;        // the file it must name, written with '/'
    };
    const Case cases[]{
        {"Brushwatch/Langs/en.ini", "Brushwatch/Langs/en.ini"},
        {"Brushwatch\\Langs\\en.ini", "Brushwatch/Langs/en.ini"},
        {"Brushwatch\\Langs/fr.ini", "Brushwatch/Langs/fr.ini"},
        {"Langs/Zoë Łukasz/日本語.ini", "Langs/Zoë Łukasz/日本語.ini"},
        {"Langs\\Zoë Łukasz\\日本語.ini", "Langs/Zoë Łukasz/日本語.ini"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.configured);
        folder.write(utf8Path(row.file), row.file);

        const std::filesystem::path path = pathFromNarrow(row.configured);

        EXPECT_TRUE(std::filesystem::equivalent(path, utf8Path(row.file)));
        EXPECT_EQ(folder.read(path), row.file);
    }
    // Bytes that are not UTF-8 (a Latin-1 "é") still name a path rather than none.
    EXPECT_FALSE(pathFromNarrow("caf\xE9.ini").empty());
}

TEST(ConfiguredPath, QuotesAroundAPathAreNotPartOfIt) {
    struct Case {
        const char* general;  // the GENERAL section's lines
        std::optional<std::string> languageFile;
        std::string stateFile;
    };
    const Case cases[]{
        {"langFilePath=\"Brushwatch\\Langs\\fr.ini\"\nstateFilePath=\"Saves/state.ini\"\n",
         "Brushwatch/Langs/fr.ini", "Saves/state.ini"},
        {"langFilePath=\"\"\n", std::nullopt, "Brushwatch/state.ini"},
        {"langFilePath=\"Langs/fr.ini\nstateFilePath=Saves/\"state\".ini\n", "\"Langs/fr.ini",
         "Saves/\"state\".ini"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.general);
        CSimpleIniA settings = makeSettingsDocument();
        ASSERT_EQ(settings.LoadData(std::string("[GENERAL]\n") + row.general), SI_OK);

        const std::optional<std::filesystem::path> languageFile = configuredLanguageFile(settings);

        EXPECT_EQ(languageFile.has_value(), row.languageFile.has_value());
        if (languageFile && row.languageFile) {
            EXPECT_EQ(*languageFile, pathFromNarrow(*row.languageFile));
        }
        EXPECT_EQ(configuredStateFile(settings), pathFromNarrow(row.stateFile));
    }
}

}  // namespace
