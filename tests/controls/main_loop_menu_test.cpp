#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/plugin_state.h"
#include "menu/category_menu.h"
#include "sim/sim_host.h"
#include "tests/controls/key_messages.h"
#include "tests/support/log_capture.h"
#include "tests/support/game_folder.h"
#include "tests/support/simulated_game.h"

namespace {

constexpr uint32_t kF9 = 0x78;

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
    EXPECT_EQ(menuOpenedLines(), 0);
    // The open menu may close on MENU; the loop never pushes the root menu a second time.
    EXPECT_LE(state_->menuStack.size(), 1u);
    EXPECT_EQ(std::ranges::count(state_->menuStack, state_->rootMenu.get()), state_->menuStack.empty() ? 0 : 1);
}

// The whole road: the host's keyboard thread, the registered handler, the script's frames.
TEST(MainLoopInGame, TappedMenuKeyOpensTheMenuOnce) {
    SimulatedGame game;
    game.folder().writeMinimalSettings();
    clearKeyState();
    ASSERT_TRUE(game.runFrames(1));
    game.tapKey(kF9);
    ASSERT_TRUE(game.runFrames(2));
    const auto lines = game.folder().logLines();
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return line.ends_with("] [info] Menu Opened"); }),
              1);
}

}  // namespace
