// Scenarios that edit Brushwatch's files while the simulated game runs in
// real time: each way an editor saves, with 0, 10 and 600 ms between its
// steps. Brushwatch reads each save once and whole, never one in progress,
// and the report says when it read the files again and what changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/editor_save.h"
#include "sim/tool/game_settings.h"
#include "sim/tool/scenario_play.h"
#include "tests/support/simulated_game.h"

namespace {
namespace edit_scenario_test {

using nlohmann::json;

// The frames after the save's last step: Brushwatch reads a save within two
// looks, a second apart, and a menu key is pressed after that.
constexpr int kFramesAfterTheSave = 90;
constexpr int kEditFrame = 5;

struct Played {
    sim::Report report;
    std::vector<size_t> settingsReadings;  // the bytes each reading of the settings took; 0: refused
};

Played play(const json& scenario, const std::string& settings) {
    SimulatedGame game;
    std::filesystem::copy(BW_DATA_DIR, game.folder().path() / "Brushwatch", std::filesystem::copy_options::recursive);
    game.folder().write("Brushwatch/Brushwatch.ini", settings);
    const sim::Scenario parsed = sim::parseScenario(scenario.dump(), "scenario",
                                                    sim::readControlKeys("Brushwatch/Brushwatch.ini"),
                                                    sim::readPadControls("Brushwatch/Brushwatch.ini"));
    sim::ScenarioRunner runner(parsed, game.host());
    EXPECT_TRUE(runner.realTime());
    sim::Recorder recorder("Brushwatch/state.ini", "Brushwatch/log.txt", false);
    sim::playScenario(runner, game.host(), recorder, parsed.frames, parsed.frames - 1);
    game.awaitSaves();
    Played played{recorder.report(), {}};
    static const std::regex reloaded(R"(\] Reloaded Brushwatch/Brushwatch\.ini \((\d+) bytes\))");
    for (const sim::LogProblem& reload : played.report.reloads) {
        std::smatch match;
        played.settingsReadings.push_back(std::regex_search(reload.line, match, reloaded) ? std::stoul(match[1]) : 0);
    }
    return played;
}

std::string shippedSettings() {
    std::ifstream in(std::filesystem::path(BW_DATA_DIR) / "Brushwatch.ini", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(EditScenario, EveryEditorsSaveIsReadOnceAndWhole) {
    const std::string shipped = shippedSettings();
    // Longer than the save, so that a rewrite in place leaves the old tail in the file for a while.
    const std::string before = shipped + "; " + std::string(200, '-') + "\r\n";
    std::string saved = shipped;
    // The MENU line itself, not the comment above it that names the same text.
    saved.replace(saved.find("\nMENU=0x78"), 10, "\nMENU=0x79");
    for (const sim::SavePattern pattern : sim::allSavePatterns()) {
        for (const int between : {0, 10, 600}) {
            const std::string cell = std::string(sim::nameOf(pattern)) + ", " + std::to_string(between) + " ms";
            SCOPED_TRACE(cell);
            const int saveFrames = 3 * between * sim::ScenarioRunner::kFramesPerSecond / 1000;
            const int frames = kEditFrame + saveFrames + kFramesAfterTheSave;
            const json scenario{
                {"frames", frames},
                {"events",
                 {{{"frame", kEditFrame},
                   {"edit",
                    {{"file", "Brushwatch/Brushwatch.ini"},
                     {"save", sim::nameOf(pattern)},
                     {"between", between},
                     {"text", saved}}}},
                  {{"frame", frames - 3}, {"key", "0x79"}}}}};
            const Played played = play(scenario, before);
            EXPECT_EQ(played.settingsReadings, std::vector<size_t>{saved.size()}) << "one reading, of the whole save";
            ASSERT_FALSE(played.report.menuChanges.empty()) << "F10, the saved MENU key, opens the menu";
            EXPECT_EQ(played.report.menuChanges.back().frame, frames - 3);
            std::printf("TABLE %-20s %4d ms: %zu readings, %zu half-read, final content applied: %s\n",
                        std::string(sim::nameOf(pattern)).c_str(), between, played.settingsReadings.size(),
                        static_cast<size_t>(std::ranges::count_if(
                            played.settingsReadings, [&saved](size_t size) { return size != saved.size(); })),
                        played.report.menuChanges.empty() ? "no" : "yes");
        }
    }
}

TEST(EditScenario, ANameEditedInTheLanguageFileRenamesTheRowAndTheBlip) {
    const json scenario{
        {"frames", 80},
        {"peds", {{{"model", "AT_DEER"}, {"quality", 2}}}},
        {"events",
         {{{"frame", 2},
           {"edit",
            {{"file", "Brushwatch/Langs/en.ini"},
             {"replace", {{"from", "AT_DEER=White-tailed Deer"}, {"to", "AT_DEER=Whitetail"}}}}}}}}};
    const Played played = play(scenario, shippedSettings());
    ASSERT_EQ(played.report.reloads.size(), 1u);
    EXPECT_NE(played.report.reloads[0].line.find("names from Brushwatch/Langs/en.ini"), std::string::npos)
        << played.report.reloads[0].line;
    ASSERT_EQ(played.report.aliveAtEnd.size(), 1u);
    EXPECT_EQ(played.report.aliveAtEnd[0].name, "Whitetail");
}

}  // namespace edit_scenario_test
}  // namespace
