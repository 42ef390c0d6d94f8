// An error of the plug-in's own must never reach the host, which has no
// handler for it: ScriptMain logs why it stopped and then only yields. A
// player whose start failed also sees a notice for a while.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "config/log_file.h"
#include "menu/screen_notices.h"
#include "sim/sim_host.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/file_faults.h"
#include "tests/support/simulated_game.h"

namespace {

// The fixed head of the last log line. Each Failure's reason follows it, and the result is
// compared with the last of logMessages.
constexpr const char* kStopLine = "[critical] Brushwatch stopped and does nothing more until the game restarts: ";
// The text natives of the notice: setTextScale, setTextColor, createVarString, displayText.
const std::vector<uint64_t> kNoticeNatives{0xa1253a3c870b6843, 0x16fa5ce47f184f1e, 0xfa925ac00eb830b9,
                                           0x16794e044c9efb58};
constexpr uint64_t kGetPlayerIndex = 0x217e9dc48139933d;  // the tracker's first native each frame

// Keeps the hashes in call order, so a comparison with kNoticeNatives checks both the order of the
// natives and their count.
std::vector<uint64_t> frameNatives(const sim::Host& host) {
    std::vector<uint64_t> hashes;
    for (size_t i = 0; i < host.calls().size(); ++i) {
        hashes.push_back(host.calls().hash(i));
    }
    return hashes;
}

// Matches drawn texts against the notice joined with the log path by pointingToLog; the default is
// the notice of a failed start.
bool drewNotice(const sim::Host& host, const char* notice = kFailedStartNotice) {
    return std::ranges::count(drawnTexts(host), pointingToLog(notice, kLogFile)) > 0;
}

// The log's lines without their time stamps.
std::vector<std::string> logMessages(const GameFolder& folder) {
    // Cuts each line through its first "] ", so "[stamp] [info] Menu Opened" becomes "[info] Menu
    // Opened". This relies on every line carrying a stamp.
    std::vector<std::string> messages;
    for (const std::string& line : folder.logLines()) {
        messages.push_back(line.substr(line.find("] ") + 2));
    }
    return messages;
}

// A row leaves strike null when the fault has to be in place before start-up. With a strike, the
// fault comes only after one good frame.
struct Failure {
    const char* name;
    std::function<void(SimulatedGame&)> arrange;  // the fault, made before the first frame
    std::function<void(SimulatedGame&)> strike;   // a fault made after a good first frame, if any
    std::string errorLine;                        // the line before the stop line; empty when there is none
    std::string reason;                           // the stop line's reason
};

TEST(PluginFailure, ScriptMainLogsWhyItStoppedAndOnlyYieldsAfterwards) {
    // The same text serves as the critical line that is logged and as the stop reason of both
    // settings-file rows.
    const std::string noSettings = "Failed to load the ini file: Brushwatch/Brushwatch.ini";
    const Failure failures[] = {
        {"no settings file", [](SimulatedGame&) {}, nullptr, "[critical] " + noSettings, noSettings},
        {"a settings file that cannot be read",
         [](SimulatedGame& game) {
             game.folder().writeMinimalSettings();
             // The file exists but cannot be read; the row expects the same lines as when it is
             // missing.
             fileFaults().unreadableFile = kSettingsFile;
         },
         nullptr, "[critical] " + noSettings, noSettings},
        {"no language file",
         [](SimulatedGame& game) {
             game.folder().write(kSettingsFile,
                                 "[GENERAL]\r\nlangFilePath = Langs/none.ini\r\n[CONTROLS]\r\nMENU = 0x78\r\n");
         },
         nullptr, "[error] Failed to load the language file Langs/none.ini",
         "Error! Failed to load the language file: Langs/none.ini"},
        {"no CONTROLS section",
         [](SimulatedGame& game) {
             game.folder().writeMinimalSettings();
             // Keeps whatever else the minimal settings put in the folder and replaces only the
             // settings file, which now has no CONTROLS section.
             game.folder().write(kSettingsFile, "[GENERAL]\r\nlogLevel = debug\r\n");
         },
         nullptr, "[critical] CONTROLS section missing in general ini", "Controls Section missing in ini"},
        {"a misspelt CONTROLS header, named after the loss of the section",
         [](SimulatedGame& game) {
             game.folder().writeMinimalSettings();
             game.folder().write(kSettingsFile, "[GENERAL]\r\nlogLevel = debug\r\n[CONTROLZ]\r\nMENU = 0x78\r\n");
         },
         nullptr,
         "[error] Section [CONTROLZ] on line 3 of the settings file may be CONTROLS misspelt: write [CONTROLS] there",
         "Controls Section missing in ini"},
        {"an error inside a frame, logged even at level critical",
         [](SimulatedGame& game) {
             game.folder().writeMinimalSettings();
             // At level critical no error line would be logged, so errorLine is empty; the stop
             // line is critical and still appears.
             game.folder().write(kSettingsFile, "[GENERAL]\r\nlogLevel = critical\r\n[CONTROLS]\r\nMENU = 0x78\r\n");
         },
         [](SimulatedGame& game) { game.host().failNative(kGetPlayerIndex, "the game failed"); }, "",
         "the game failed"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        SimulatedGame game;
        failure.arrange(game);
        // One good frame runs first so that the fault strikes inside a frame rather than at
        // start-up.
        if (failure.strike) {
            ASSERT_TRUE(game.runFrames(1));
            failure.strike(game);
        }

        // Three frames after the failure must all return, with no script error the host could
        // report.
        ASSERT_TRUE(game.runFrames(3)) << game.host().scriptError();
        // The fault is cleared before the next row, so it cannot reach that row's start-up.
        fileFaults() = {};

        // The host still sees the script as running; the plug-in stopped itself without ending it.
        EXPECT_EQ(game.host().scriptStatus(), sim::ScriptStatus::Running);
        const std::vector<std::string> log = logMessages(game.folder());
        // At least the error line and the stop line.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log.back(), kStopLine + failure.reason);
        // The search covers every line but the last, since the writer's thread may log between the
        // error and the stop.
        if (!failure.errorLine.empty()) {
            // The writer's thread may log its save of the start-up's tree in between.
            EXPECT_NE(std::find(log.begin(), log.end() - 1, failure.errorLine), log.end() - 1) << failure.errorLine;
        }
        // After a failed start the frame calls exactly the four text natives of the notice. After
        // a failure inside a frame it calls none and draws nothing.
        const bool failedAtStartUp = !failure.strike;
        EXPECT_EQ(frameNatives(game.host()), failedAtStartUp ? kNoticeNatives : std::vector<uint64_t>{})
            << "nothing but the notice once stopped";
        EXPECT_EQ(drewNotice(game.host()), failedAtStartUp);
        // waits counts the script's yields, so one more frame must add exactly one.
        const uint64_t waits = game.host().waits();
        ASSERT_TRUE(game.runFrames(1));
        EXPECT_EQ(game.host().waits(), waits + 1) << "it still yields every frame";
    }
}

TEST(PluginFailure, HostStopStillEndsTheStoppedScript) {
    // This game has no settings file, so its start fails as in the first row; the host's stop
    // still ends it.
    SimulatedGame game;
    ASSERT_TRUE(game.runFrames(2));
    game.host().stopScript();
    EXPECT_EQ(game.host().scriptStatus(), sim::ScriptStatus::Stopped);
}

TEST(PluginFailure, AMenuWithoutKeyOrAChordThatCannotBeReadIsLoggedAndShownWhileThePluginKeepsRunning) {
    const std::string noKey = "[error] No key opens the menu: the CONTROLS section of the settings file gives MENU "
                              "no valid key, so the menu cannot be opened. Add a line such as MENU=0x78 (F9) to it";
    // The expected text suggests A for "AA", the name nearest to it.
    const std::string badChord =
        "[error] Invalid controller button or action in ini for key \"MENU\": \"AA\". Did you mean A? Use a button "
        "name such as A or DPAD_UP, or an action name such as INPUT_GAME_MENU_ACCEPT";
    const std::string keyNotice = "Brushwatch: no key opens the menu - see Brushwatch/log.txt";
    const std::string chordNotice = "Brushwatch: the controller's MENU chord cannot be used - see Brushwatch/log.txt";
    struct Row {
        const char* name;
        const char* settings;
        std::vector<std::string> logged;   // lines of the log, among others
        std::vector<std::string> notices;  // every line on screen
    };
    // "F9" is a key name where a code belongs, so no key opens the menu. A key code followed by ";
    // F9" is read as 0x78 with a comment, and nothing is logged or shown.
    const Row rows[] = {
        {"a key name where the code belongs", "[CONTROLS]\r\nMENU = F9\r\nSELECT = 13\r\n", {noKey},
         {keyNotice}},
        {"no MENU line, and a controller chord",
         "[CONTROLS]\r\nSELECT = 13\r\n[GAMEPAD]\r\nenabled = 1\r\nMENU = INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT\r\n",
         {"[info] Only the controller opens the menu: the CONTROLS section of the settings file gives MENU no key. "
          "Add a line such as MENU=0x78 (F9) to it to open the menu from the keyboard too"},
         {}},
        {"a key, and a chord that cannot be read",
         "[CONTROLS]\r\nMENU = 0x78\r\n[GAMEPAD]\r\nenabled = 1\r\nMENU = RB + AA\r\n", {badChord}, {chordNotice}},
        {"no key, and a chord that cannot be read",
         "[CONTROLS]\r\nSELECT = 13\r\n[GAMEPAD]\r\nenabled = 1\r\nMENU = RB + AA\r\n", {badChord, noKey},
         {keyNotice, chordNotice}},
        {"a key code with a comment after it", "[CONTROLS]\r\nMENU = 0x78 ; F9\r\n", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SimulatedGame game;
        game.folder().writeMinimalSettings();
        game.folder().write(kSettingsFile, row.settings);

        ASSERT_TRUE(game.runFrames(2)) << game.host().scriptError();

        const std::vector<std::string> log = logMessages(game.folder());
        // Each expected line must be logged exactly once; other lines may come between them.
        for (const std::string& line : row.logged) {
            EXPECT_EQ(std::ranges::count(log, line), 1) << line;
        }
        // Rows that do not expect noKey also prove it absent, because the count must then be 0.
        EXPECT_EQ(std::ranges::count(log, noKey), std::ranges::count(row.logged, noKey));
        // The drawn texts must equal the notices exactly, so a row with no notices proves nothing
        // was drawn.
        EXPECT_EQ(drawnTexts(game.host()), row.notices);
        // No critical line: none of these problems stops the plug-in.
        EXPECT_TRUE(std::ranges::none_of(log, [](const std::string& line) { return line.starts_with("[critical]"); }));
        // The tracker's first native appears once in the last frame's calls, so the tracker keeps
        // running each frame.
        EXPECT_EQ(std::ranges::count(frameNatives(game.host()), kGetPlayerIndex), 1) << "the tracker runs as ever";
    }
}

}  // namespace
