/*
 * Runs the plug-in in a simulated game whose folder holds only minimal settings. It checks the
 * first two log lines, one host wait per frame, that the named logger is gone once the host stops
 * the script, and that start-up carries on without a log.
 */
#include <gtest/gtest.h>

#include <regex>

#include <spdlog/spdlog.h>

#include "tests/support/simulated_game.h"

namespace {

TEST(ScriptMain, FirstLogLinesAnnounceTheStartAndTheVersion) {
    SimulatedGame game;
    game.folder().writeMinimalSettings();
    ASSERT_TRUE(game.runFrames(1));
    const auto lines = game.folder().logLines();
    ASSERT_GE(lines.size(), 2u);
    // A bracketed date and time to the second, then a space; regex_match must fit the whole line,
    // so nothing may follow the message.
    const std::string stamp = R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] )";
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(stamp + R"(\[info\] Brushwatch starting - log initialized)")))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(stamp + R"(\[info\] Brushwatch version \d+\.\d+\.\d+)")))
        << lines[1];
}

TEST(ScriptMain, YieldsOncePerFrame) {
    SimulatedGame game;
    game.folder().writeMinimalSettings();
    ASSERT_TRUE(game.runFrames(5));
    EXPECT_EQ(game.host().waits(), 5u);
    EXPECT_EQ(game.host().scriptStatus(), sim::ScriptStatus::Running);
}

TEST(ScriptMain, HostStopLeavesScriptMainWithTheLogShutDown) {
    SimulatedGame game;
    game.folder().writeMinimalSettings();
    ASSERT_TRUE(game.runFrames(2));
    ASSERT_NE(spdlog::get("BrushwatchLogger"), nullptr);
    game.host().stopScript();
    EXPECT_EQ(game.host().scriptStatus(), sim::ScriptStatus::Stopped);
    EXPECT_EQ(spdlog::get("BrushwatchLogger"), nullptr) << "the log is shut down once ScriptMain is left";
    EXPECT_FALSE(game.host().runFrame());
}

TEST(ScriptMain, LogFileThatCannotBeCreatedDoesNotStopStartUp) {
    SimulatedGame game;
    game.folder().writeMinimalSettings();
    // A directory at the log file's path means the file cannot be opened for writing.
    std::filesystem::create_directories(game.folder().path() / "Brushwatch/log.txt");
    ASSERT_TRUE(game.runFrames(3));
    EXPECT_EQ(game.host().scriptStatus(), sim::ScriptStatus::Running);
    EXPECT_EQ(spdlog::get("BrushwatchLogger"), nullptr);
}

}  // namespace
