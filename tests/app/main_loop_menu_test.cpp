#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "plugin/plugin_state.h"
#include "menu/category_menu.h"
#include "sim/sim_host.h"
#include "tests/input/key_messages.h"
#include "tests/support/log_capture.h"
#include "tests/support/game_folder.h"
#include "tests/support/simulated_game.h"

namespace {


// The plug-in's state in a game folder with the minimal settings, driven
// frame by frame on the test thread.
class MainLoopMenu : public testing::Test {
protected:
    MainLoopMenu() {
        sim::host().reset();
        folder_.writeMinimalSettings();
        state_ = std::make_unique<PluginState>();
        // The loop is under test here, not the settings file: bind F9 to MENU whatever was read.
        state_->controlBindings = {{Control::MENU, static_cast<int32_t>(kF9), false, false, false}};
        clearKeyState();
        log_.clear();
    }
    ~MainLoopMenu() override { clearKeyState(); }

    // One frame in which F9 is tapped.
    void tapMenuKey() {
        pressKey(kF9);
        releaseKey(kF9);
        runFrame(*state_);
    }
    long menuOpenedLines() {
        const auto lines = log_.lines();
        return std::ranges::count(lines, LogLine{spdlog::level::info, "Menu Opened"});
    }

    GameFolder folder_;
    LogCapture log_;
    std::unique_ptr<PluginState> state_;
};

TEST_F(MainLoopMenu, MenuKeyOpensTheRootMenuWhichDoesNotSeeTheKey) {
    tapMenuKey();
    EXPECT_EQ(menuOpenedLines(), 1);
    // Had the menu tick been handed MENU, the root menu would have closed itself again.
    EXPECT_EQ(state_->menuStack, MenuStack{state_->rootMenu.get()});

    runFrame(*state_);
    EXPECT_EQ(state_->menuStack, MenuStack{state_->rootMenu.get()}) << "the menu stays open without input";
}

TEST_F(MainLoopMenu, MenuKeyWhileAMenuIsOpenIsTheMenusToHandle) {
    tapMenuKey();
    log_.clear();

    tapMenuKey();
    EXPECT_EQ(menuOpenedLines(), 0) << "the loop does not open the menu a second time";
    EXPECT_TRUE(state_->menuStack.empty()) << "MENU reached the open menu, which closes on it";
}

// Whether the frame just run drew the menu's title.
bool drewMenuTitle(const sim::Host& host) {
    return std::ranges::any_of(host.displayList(), [](const sim::DrawCommand& command) {
        const auto* text = std::get_if<sim::DisplayText>(&command);
        return text != nullptr && text->text == "BRUSHWATCH";
    });
}

// The whole road: the host's keyboard thread, the registered handler, the script's frames.
TEST(MainLoopInGame, TappedMenuKeyOpensTheMenuOnce) {
    SimulatedGame game;
    game.folder().writeMinimalSettings();
    clearKeyState();
    ASSERT_TRUE(game.runFrames(1));
    game.tapKey(kF9);
    ASSERT_TRUE(game.runFrames(1));
    EXPECT_TRUE(drewMenuTitle(game.host())) << "open in the frame of the press, not opened and closed again";
    ASSERT_TRUE(game.runFrames(1));
    EXPECT_TRUE(drewMenuTitle(game.host())) << "and still open in the next one";
    const auto lines = game.folder().logLines();
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return line.ends_with("] [info] Menu Opened"); }),
              1);
}

}  // namespace
