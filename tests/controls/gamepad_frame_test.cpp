// A controller drives the menu like the keyboard, and while a menu is open the
// game does not see the actions the menu uses. Without a GAMEPAD section the
// frame makes not one controller native.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "host/game_hash.h"
#include "menu/category_menu.h"
#include "sim/sim_host.h"
#include "state/plugin_state.h"
#include "tests/controls/key_messages.h"
#include "tests/support/game_folder.h"

namespace {

// Hashes under which the simulated host records these natives. The set is what controllerCalls
// filters a frame's calls by, so any other native the frame makes is ignored.
constexpr uint64_t kDisableControlAction = 0xfe99b66d079cf6bc;
constexpr uint64_t kIsControlJustPressed = 0x580417101ddb492f;
constexpr uint64_t kIsControlPressed = 0xf3a21bcd95725a4a;
constexpr uint64_t kIsDisabledControlJustPressed = 0x91aef906bca88877;
constexpr uint64_t kIsDisabledControlPressed = 0xe2587f8cbbd87b1d;
const std::set<uint64_t> kControllerNatives{kDisableControlAction, kIsControlJustPressed, kIsControlPressed,
                                            kIsDisabledControlJustPressed, kIsDisabledControlPressed};

// Hashed once, the same way the settings reader hashes these names, so the test's presses match
// the bindings read from kGamepadSection.
const PadAction kUp = gameHash("INPUT_GAME_MENU_UP");
const PadAction kDown = gameHash("INPUT_GAME_MENU_DOWN");
const PadAction kAccept = gameHash("INPUT_GAME_MENU_ACCEPT");
const PadAction kCancel = gameHash("INPUT_GAME_MENU_CANCEL");
const PadAction kLb = gameHash("INPUT_FRONTEND_LB");
const PadAction kRt = gameHash("INPUT_FRONTEND_RT");

// Binds the four menu controls and makes MENU the LB + RT chord. It also lists those six actions
// for holding back, so the menu tests can expect exactly that set.
constexpr const char* kGamepadSection =
    "[GAMEPAD]\r\nenabled = 1\r\nSELECT = INPUT_GAME_MENU_ACCEPT\r\nCANCEL = INPUT_GAME_MENU_CANCEL\r\n"
    "UP = INPUT_GAME_MENU_UP\r\nDOWN = INPUT_GAME_MENU_DOWN\r\nMENU = INPUT_FRONTEND_LB + INPUT_FRONTEND_RT\r\n"
    "HOLD_BACK = INPUT_GAME_MENU_UP\r\nHOLD_BACK = INPUT_GAME_MENU_DOWN\r\nHOLD_BACK = INPUT_GAME_MENU_ACCEPT\r\n"
    "HOLD_BACK = INPUT_GAME_MENU_CANCEL\r\nHOLD_BACK = INPUT_FRONTEND_LB\r\nHOLD_BACK = INPUT_FRONTEND_RT\r\n";

// The plug-in's state in a game folder whose settings may switch the
// controller on, run frame by frame on the test thread.
class Gamepad : public testing::Test {
protected:
    // host is a process-wide simulator, so it is reset first. The settings are written before
    // PluginState is made, which reads them. The key state is cleared so keys from an earlier test
    // do not carry over.
    void start(const char* gamepadSection) {
        host.reset();
        folder.writeMinimalSettings();
        folder.write("Brushwatch/Brushwatch.ini",
                     std::string("[GENERAL]\r\nlogLevel = info\r\n[CONTROLS]\r\nMENU = 0x78\r\n") + gamepadSection);
        state = std::make_unique<PluginState>();
        clearKeyState();
    }

    // Presses `actions` before the next frame, runs it, and releases them after it.
    void frame(std::vector<PadAction> actions = {}) {
        // Pressed before beginFrame and released after runFrame, so each action is down for this
        // one frame only; an action meant to stay down is pressed on host.world.input directly
        // instead.
        for (const PadAction action : actions) {
            host.world.input.press({sim::PlayerInput::Kind::Action, action});
        }
        host.beginFrame();
        runFrame(*state);
        for (const PadAction action : actions) {
            host.world.input.release({sim::PlayerInput::Kind::Action, action});
        }
    }

    // The controller natives of the last frame, in order, as hash and action.
    std::vector<std::pair<uint64_t, uint32_t>> controllerCalls() const {
        std::vector<std::pair<uint64_t, uint32_t>> calls;
        for (size_t i = 0; i < host.calls().size(); ++i) {
            if (kControllerNatives.contains(host.calls().hash(i))) {
                // The second argument is the one compared with the action hashes, narrowed to 32
                // bits.
                calls.emplace_back(host.calls().hash(i), static_cast<uint32_t>(host.calls().args(i)[1]));
            }
        }
        return calls;
    }

    bool menuOpen() const { return !state->menuStack.empty(); }

    sim::Host& host = sim::host();
    GameFolder folder;
    std::unique_ptr<PluginState> state;
};

// An empty section means no GAMEPAD lines. Three frames with the chord and DOWN pressed make no
// controller native call at all, while the MENU key bound in CONTROLS still opens the menu.
TEST_F(Gamepad, WithoutTheSectionNoFrameAsksForTheController) {
    start("");
    pressKey(0x78);
    releaseKey(0x78);
    for (int i = 0; i < 3; ++i) {
        frame({kLb, kRt, kDown});
        EXPECT_TRUE(controllerCalls().empty());
    }
    EXPECT_TRUE(menuOpen()) << "the keyboard still opens the menu";
}

// While the menu is closed, each frame asks only whether LB is held. Only when it is does the
// frame ask whether RT was just pressed, so the chord costs a second native only while its first
// half is down.
TEST_F(Gamepad, ClosedMenuCostsOneNativeAndTwoWhileTheChordIsHeld) {
    start(kGamepadSection);
    frame();
    EXPECT_EQ(controllerCalls(), (std::vector<std::pair<uint64_t, uint32_t>>{{kIsControlPressed, kLb}}));
    // Pressed without a release, so LB stays down for the rest of the test.
    host.world.input.press({sim::PlayerInput::Kind::Action, kLb});
    frame();
    EXPECT_EQ(controllerCalls(),
              (std::vector<std::pair<uint64_t, uint32_t>>{{kIsControlPressed, kLb}, {kIsControlJustPressed, kRt}}));
    EXPECT_FALSE(menuOpen()) << "LB alone is no chord";
    frame({kRt});
    EXPECT_TRUE(menuOpen()) << "RT while LB is held opens the menu";
}

TEST_F(Gamepad, OpenMenuHoldsBackItsActionsInEveryFrameAndOnlyThen) {
    start(kGamepadSection);
    // The six HOLD_BACK actions of kGamepadSection.
    const std::set<PadAction> heldBack{kUp, kDown, kAccept, kCancel, kLb, kRt};
    frame({kLb, kRt});
    ASSERT_TRUE(menuOpen());
    EXPECT_EQ(host.world.input.heldBack(), (sim::HeldBack{false, heldBack})) << "from the frame the chord opened it";
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(host.world.input.heldBack(), (sim::HeldBack{false, heldBack}));
        for (const auto& [hash, action] : controllerCalls()) {
            EXPECT_NE(hash, kIsControlJustPressed) << "held-back actions are read through the IS_DISABLED_ natives";
        }
    }
    // The frame that closes the menu still holds the actions back, so the closing B does not reach
    // the game; one frame later the hold-back is empty.
    frame({kCancel});
    EXPECT_FALSE(menuOpen()) << "B closes the menu";
    EXPECT_EQ(host.world.input.heldBack(), (sim::HeldBack{false, heldBack})) << "the closing press is held back too";
    frame();
    EXPECT_EQ(host.world.input.heldBack(), sim::HeldBack{}) << "nothing is held back once the menu is closed";
}

TEST_F(Gamepad, ButtonsDriveTheMenuOnePressOneStep) {
    start(kGamepadSection);
    frame({kLb, kRt});
    ASSERT_TRUE(menuOpen());
    const auto* root = state->rootMenu.get();
    EXPECT_EQ(root->getSelectedIndex(), 0u);
    // DOWN stays down across two frames yet moves the selection by one row, from 0 to 1.
    host.world.input.press({sim::PlayerInput::Kind::Action, kDown});
    frame();
    frame();  // still held: a press fires once
    host.world.input.release({sim::PlayerInput::Kind::Action, kDown});
    EXPECT_EQ(root->getSelectedIndex(), 1u);
    frame({kUp});
    EXPECT_EQ(root->getSelectedIndex(), 0u);
    frame({kLb, kRt});
    EXPECT_FALSE(menuOpen()) << "the chord closes the menu as MENU does";
}

}  // namespace
