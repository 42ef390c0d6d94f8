// The report against a hand-made run: blips coming and going, the menu drawn,
// the state file and the log changing between frames.
#include <gtest/gtest.h>

#include <sstream>

#include "sim/sim_host.h"
#include "sim/tool/blip_quality.h"
#include "sim/tool/menu_view.h"
#include "sim/tool/recorder.h"
#include "sim/tool/report_writer.h"
#include "tests/support/game_folder.h"

namespace {

// Each blip carries one modifier, which the report reads as its quality: kQuality2Modifier shows
// as "q2". The world's id is returned so the test can remove that blip later.
int32_t addBlip(sim::Host& host, const char* name, uint32_t modifier) {
    sim::Blip blip;
    blip.name = name;
    blip.modifiers = {modifier};
    return host.world.addBlip(blip);
}

// A menu row as the plug-in draws it: text first, then its background.
void drawRow(sim::Host& host, float left, float top, const char* text, sim::Rgba8 background) {
    // The text sits 0.01 and 0.011 in from the row's corner. The rectangle's position is half its
    // 0.3 by 0.05 size in from that corner, so it covers the row.
    host.draw(sim::DisplayText{left + 0.01f, top + 0.011f, text, 0.0f, 0.4f, {255, 255, 255, 255}});
    host.draw(sim::DrawRect{left + 0.15f, top + 0.025f, 0.3f, 0.05f, background});
}

TEST(Report, CountsBlipsCreatedRemovedAndAlive) {
    GameFolder folder;
    sim::Host& host = sim::host();
    // The host is shared by all tests, so it is reset before use and again at the end so these
    // blips reach no other test.
    host.reset();
    sim::Recorder recorder("Brushwatch/state.ini", "Brushwatch/log.txt", true);

    const int32_t deer = addBlip(host, "Deer", sim::kQuality2Modifier);
    const int32_t rabbit = addBlip(host, "Rabbit", sim::kQuality0Modifier);
    // Frame 0 sees Deer and Rabbit, so 2 are created. Frame 1 drops Rabbit and adds Deer and Bear,
    // making 4 created, 1 removed and 3 alive, the peak. Frame 2 drops the first Deer, leaving 2
    // alive.
    recorder.observe(0, host);
    host.world.removeBlip(rabbit);
    addBlip(host, "Deer", sim::kQuality2Modifier);
    addBlip(host, "Bear", sim::kQuality1Modifier);
    recorder.observe(1, host);
    host.world.removeBlip(deer);
    recorder.observe(2, host);

    const sim::Report& report = recorder.report();
    EXPECT_EQ(report.framesRun, 3);
    EXPECT_EQ(report.blipsCreated, 4u);
    EXPECT_EQ(report.blipsRemoved, 2u);
    EXPECT_EQ(report.peakAlive, 3u);
    // The alive groups come out as Bear before Deer, not in the order they were added.
    EXPECT_EQ(sim::blipGroups(report.aliveAtEnd), (std::vector<std::string>{"Bear q1", "Deer q2"}));
    ASSERT_EQ(report.frames.size(), 3u);
    EXPECT_EQ(report.frames[1].created.size(), 2u);
    ASSERT_EQ(report.frames[1].removed.size(), 1u);
    EXPECT_EQ(report.frames[1].removed[0].name, "Rabbit");
    EXPECT_EQ(report.frames[1].removed[0].quality, 0);

    std::ostringstream text;
    sim::writeTextReport(text, report);
    EXPECT_NE(text.str().find("Blips: 4 created, 2 removed, 2 alive at the end (at most 3 at once)"),
              std::string::npos)
        << text.str();
    host.reset();
}

TEST(Report, FollowsMenuPathStateFileAndLogProblems) {
    GameFolder folder;
    sim::Host& host = sim::host();
    host.reset();
    // This line is in the log before the recorder is made. It must count neither as a log line nor
    // as a problem: logLines is 2 below, the two lines added later.
    folder.write("Brushwatch/log.txt", "[2024-01-01 10:00:00] [warning] from an earlier run\n");
    sim::Recorder recorder("Brushwatch/state.ini", "Brushwatch/log.txt", true);

    // The state file's content seen at the first observe becomes the baseline that later values
    // are compared against.
    folder.write("Brushwatch/state.ini", "[ANIMAL_RARITY]\r\n3784264685 = 4\r\n");
    recorder.observe(0, host);
    host.beginFrame();
    // Rows stacked at y 0.05, 0.1056 and 0.1611 form the root menu, and Deer at x 0.3056 sits in a
    // menu to its right. The path follows the title and the selected-colour rows, so the Birds row
    // is left out.
    drawRow(host, 0.0f, 0.05f, "BRUSHWATCH", sim::kTitleColor);
    drawRow(host, 0.0f, 0.1056f, "Birds", {181, 21, 2, 135});
    drawRow(host, 0.0f, 0.1611f, "Mammals", sim::kSelectedRowColor);
    drawRow(host, 0.3056f, 0.1611f, "Deer", sim::kSelectedRowColor);
    // The state and log change between observe(0) and observe(1), so both the 4 to 6 change and
    // the error are charged to frame 1.
    folder.write("Brushwatch/state.ini", "[ANIMAL_RARITY]\r\n3784264685 = 6\r\n");
    folder.write("Brushwatch/log.txt", "[2024-01-01 10:00:00] [warning] from an earlier run\n"
                                       "[2024-01-01 10:00:01] [info] Menu Opened\n"
                                       "[2024-01-01 10:00:01] [error] Invalid Key value\n");
    recorder.observe(1, host);
    // A frame with nothing drawn closes the menu, which gives the second menu change with an empty
    // path.
    host.beginFrame();
    recorder.observe(2, host);

    const sim::Report& report = recorder.report();
    ASSERT_EQ(report.menuChanges.size(), 2u);
    EXPECT_EQ(report.menuChanges[0].frame, 1);
    EXPECT_EQ(report.menuChanges[0].path, (std::vector<std::string>{"BRUSHWATCH", "Mammals", "Deer"}));
    EXPECT_TRUE(report.menuChanges[1].path.empty());
    EXPECT_EQ(report.stateBaselineFrame, 0);
    EXPECT_EQ(report.frames[0].stateWritten, 1u);
    ASSERT_EQ(report.stateChanges.size(), 1u);
    EXPECT_EQ(report.stateChanges[0].entry, "ANIMAL_RARITY/3784264685 (AT_DEER)");
    EXPECT_EQ(report.stateChanges[0].before, "4");
    EXPECT_EQ(report.stateChanges[0].after, "6");
    EXPECT_EQ(report.frames[1].stateChanges.size(), 1u);
    // Of the two new lines, only the error counts as a problem; the info line does not.
    EXPECT_EQ(report.logLines, 2u);
    ASSERT_EQ(report.logProblems.size(), 1u);
    EXPECT_EQ(report.logProblems[0].frame, 1);
    EXPECT_NE(report.logProblems[0].line.find("Invalid Key value"), std::string::npos);
    host.reset();
}

TEST(MenuView, ReadsArrowsAndQualityIconsOfARow) {
    std::vector<sim::DrawCommand> list;
    // The row's background has the same colour as the Birds row above, not kSelectedRowColor, so
    // the row reads as not selected. The ">" text marks it as opening a menu.
    list.push_back(sim::DisplayText{0.01f, 0.06f, "Bears", 0.0f, 0.4f, {255, 255, 255, 255}});
    list.push_back(sim::DrawRect{0.15f, 0.075f, 0.3f, 0.05f, {181, 21, 2, 135}});
    list.push_back(sim::DisplayText{0.283f, 0.06f, ">", 0.0f, 0.4f, {255, 255, 255, 255}});
    list.push_back(sim::DrawSprite{"BLIPS", "blip_animal_quality_03", 0.267f, 0.0704f, 0.0167f, 0.0296f, 0.0f,
                                   {255, 245, 145, 255}});
    list.push_back(sim::DrawSprite{"BLIPS", "blip_animal_quality_01", 0.233f, 0.0704f, 0.0167f, 0.0296f, 0.0f,
                                   sim::kUnsetIconColor});
    const std::vector<sim::MenuView> menus = sim::readMenus(list);
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].rows.size(), 1u);
    const sim::MenuRowView& row = menus[0].rows[0];
    EXPECT_EQ(row.text, "Bears");
    EXPECT_TRUE(row.opensMenu);
    EXPECT_FALSE(row.selected);
    // The quality_01 sprite in kUnsetIconColor reads as Unset in icons[0], the coloured quality_03
    // reads as Set in icons[2], and the slot with no sprite reads as None.
    EXPECT_EQ(row.icons[0], sim::IconShown::Unset);
    EXPECT_EQ(row.icons[1], sim::IconShown::None);
    EXPECT_EQ(row.icons[2], sim::IconShown::Set);
}

}  // namespace
