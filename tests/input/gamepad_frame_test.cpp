// A controller drives the menu like the keyboard. While a menu is open the
// game acts on nothing but the kept actions, the controller is read only while
// it is the device in use, so that a key press counts once, and the menu does
// not open over the game's pause menu. Without the controller a frame with the
// menu closed makes not one of these natives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/game_hash.h"
#include "menu/category_menu.h"
#include "tests/app/played_frames.h"
#include "tests/support/filter_snapshot.h"

namespace {

// The natives of the controller path; controllerCalls keeps only calls to these.
constexpr uint64_t kDisableAllControlActions = 0x5f4b6931816e599b;
constexpr uint64_t kDisableControlAction = 0xfe99b66d079cf6bc;
constexpr uint64_t kEnableControlAction = 0x351220255d64c155;
constexpr uint64_t kIsUsingKeyboardAndMouse = 0xa571d46727e2b718;
constexpr uint64_t kIsPauseMenuActive = 0x535384d6067ba42e;
constexpr uint64_t kIsControlJustPressed = 0x580417101ddb492f;
constexpr uint64_t kIsControlPressed = 0xf3a21bcd95725a4a;
constexpr uint64_t kIsDisabledControlJustPressed = 0x91aef906bca88877;
constexpr uint64_t kIsDisabledControlPressed = 0xe2587f8cbbd87b1d;
const std::set<uint64_t> kControllerNatives{kDisableAllControlActions, kDisableControlAction,
                                            kEnableControlAction,      kIsUsingKeyboardAndMouse,
                                            kIsPauseMenuActive,        kIsControlJustPressed,
                                            kIsControlPressed,         kIsDisabledControlJustPressed,
                                            kIsDisabledControlPressed};

constexpr uint32_t kArrowDown = 0x28;

const PadAction kLookLr = gameHash("INPUT_LOOK_LR");
const PadAction kMoveUd = gameHash("INPUT_MOVE_UD");
const PadAction kRb = gameHash("INPUT_FRONTEND_RB");
const PadAction kAccept = gameHash("INPUT_FRONTEND_ACCEPT");
const PadAction kLb = gameHash("INPUT_FRONTEND_LB");
const PadAction kDown = gameHash("INPUT_GAME_MENU_DOWN");

constexpr const char* kControls = "[CONTROLS]\r\nMENU = 0x78\r\nDOWN = 0x28\r\n";
// Turns the controller on, gives each menu control a game menu action, and makes RB + A the MENU
// chord. While the menu is open, everything except the two KEEP actions is held back.
constexpr const char* kGamepadSection =
    "[GAMEPAD]\r\nenabled = 1\r\nSELECT = INPUT_GAME_MENU_ACCEPT\r\nCANCEL = INPUT_GAME_MENU_CANCEL\r\n"
    "UP = INPUT_GAME_MENU_UP\r\nDOWN = INPUT_GAME_MENU_DOWN\r\nRIGHT = INPUT_GAME_MENU_RIGHT\r\n"
    "MENU = INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT\r\nholdBack = all\r\nKEEP = INPUT_LOOK_LR\r\n"
    "KEEP = INPUT_MOVE_UD\r\n";

using Calls = std::vector<std::pair<uint64_t, uint32_t>>;

// Frames of the plug-in whose settings may switch the controller on.
class Gamepad : public PlayedFrames {
protected:
    // All tests share the logging and keyboard sections, and only the gamepad section varies.
    void start(const std::string& gamepadSection) {
        startWith(std::string("[GENERAL]\r\nlogLevel = info\r\n") + kControls + gamepadSection);
    }

    // Both chord buttons in one frame. The ASSERT returns only from this helper, so the test goes
    // on after a failure here.
    void openWithChord() {
        frame({button("RB"), button("A")});
        ASSERT_TRUE(menuOpen());
    }

    // The controller natives of the last frame, in order, as hash and action (0 for none).
    Calls controllerCalls() const {
        Calls calls;
        for (size_t i = 0; i < host.calls().size(); ++i) {
            const uint64_t hash = host.calls().hash(i);
            if (kControllerNatives.contains(hash)) {
                const auto args = host.calls().args(i);
                // The second argument is recorded as the action, and calls with fewer than two
                // arguments record 0.
                calls.emplace_back(hash, args.size() > 1 ? static_cast<uint32_t>(args[1]) : 0);
            }
        }
        return calls;
    }
};

TEST_F(Gamepad, WithoutTheControllerAClosedMenuAsksTheGameNothing) {
    // An empty section and a disabled one must both leave the controller off, even with holdBack
    // and KEEP set.
    for (const char* section : {"", "[GAMEPAD]\r\nenabled = 0\r\nholdBack = all\r\nKEEP = INPUT_LOOK_LR\r\n"}) {
        SCOPED_TRACE(section);
        start(section);
        for (int i = 0; i < 3; ++i) {
            frame({button("RB"), button("A"), button("DPAD_DOWN")});
            EXPECT_EQ(controllerCalls(), Calls{});
        }
        EXPECT_FALSE(menuOpen());
        tapKey(kF9);
        frame();
        EXPECT_EQ(controllerCalls(), (Calls{{kIsPauseMenuActive, 0}})) << "the frame F9 was pressed in asks";
        EXPECT_TRUE(menuOpen());
    }
}

TEST_F(Gamepad, ClosedMenuAsksForTheDeviceAndReadsTheChordOnlyOffTheKeyboard) {
    start(kGamepadSection);
    frame();
    EXPECT_EQ(controllerCalls(), (Calls{{kIsUsingKeyboardAndMouse, 0}})) << "a PC game starts on the keyboard";
    frame({button("LB")});
    EXPECT_EQ(controllerCalls(), (Calls{{kIsUsingKeyboardAndMouse, 0}, {kIsControlPressed, kRb}}))
        << "a press of the controller makes it the device in use";
    // RB stays held across frames, so this frame sees it down while A is not yet pressed.
    host.world.input.press(button("RB"));
    frame();
    // Accept is read as just-pressed only once RB is pressed; the LB frame made no such call.
    EXPECT_EQ(controllerCalls(),
              (Calls{{kIsUsingKeyboardAndMouse, 0}, {kIsControlPressed, kRb}, {kIsControlJustPressed, kAccept}}));
    EXPECT_FALSE(menuOpen()) << "RB alone is no chord";
    frame({button("A")});
    EXPECT_TRUE(menuOpen()) << "A while RB is held opens the menu";
}

TEST_F(Gamepad, OpenMenuHoldsBackEverythingButTheKeptActionsFromTheOpeningFrameToTheClosingOne) {
    start(kGamepadSection);
    // Every action is held back except the two KEEP actions.
    const sim::HeldBack allButKept{true, {kLookLr, kMoveUd}};
    openWithChord();
    // The opening frame asks in this order: the device, the chord and the pause menu, then
    // disables every action and re-enables each KEEP action.
    EXPECT_EQ(controllerCalls(), (Calls{{kIsUsingKeyboardAndMouse, 0},
                                        {kIsControlPressed, kRb},
                                        {kIsControlJustPressed, kAccept},
                                        {kIsPauseMenuActive, 0},
                                        {kDisableAllControlActions, 0},
                                        {kEnableControlAction, kLookLr},
                                        {kEnableControlAction, kMoveUd}}));
    EXPECT_EQ(host.world.input.heldBack(), allButKept);
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(host.world.input.heldBack(), allButKept);
        const Calls calls = controllerCalls();
        // At least five calls: the pause check, disable-all, the two re-enables and the device
        // query. Anything after those is a read of a menu action.
        ASSERT_GE(calls.size(), 5u);
        EXPECT_EQ(calls[0].first, kIsPauseMenuActive) << "asked before anything is held back";
        EXPECT_EQ(calls[1].first, kDisableAllControlActions) << "held back before anything is read";
        EXPECT_EQ(calls[4].first, kIsUsingKeyboardAndMouse);
        for (size_t call = 5; call < calls.size(); ++call) {
            EXPECT_TRUE(calls[call].first == kIsDisabledControlJustPressed ||
                        calls[call].first == kIsDisabledControlPressed)
                << "the menu's actions are disabled too: read through the IS_DISABLED_ natives";
        }
    }
    frame({button("B")});
    EXPECT_FALSE(menuOpen()) << "B closes the menu";
    EXPECT_EQ(host.world.input.heldBack(), allButKept) << "the closing press is held back too";
    frame();
    EXPECT_EQ(host.world.input.heldBack(), sim::HeldBack{}) << "nothing is held back once the menu is closed";
}

TEST_F(Gamepad, HoldBackZeroLeavesTheGameEveryPressAndReadsTheButtonsAsTheGameDoes) {
    // Buttons are named directly here, with holdBack = 0 and a chord of LB + RT.
    start("[GAMEPAD]\r\nenabled = 1\r\nMENU = LB + RT\r\nDOWN = DPAD_DOWN\r\nholdBack = 0\r\n");
    frame({button("LB"), button("RT")});
    ASSERT_TRUE(menuOpen());
    frame({button("DPAD_DOWN")});
    EXPECT_EQ(host.world.input.heldBack(), sim::HeldBack{});
    // There are no hold-back calls, and reads go through the ordinary natives: kLb for the chord's
    // first half, which is not held, so its second half is not read, and kDown for DPAD_DOWN as a
    // menu control.
    EXPECT_EQ(controllerCalls(), (Calls{{kIsPauseMenuActive, 0},
                                        {kIsUsingKeyboardAndMouse, 0},
                                        {kIsControlPressed, kLb},
                                        {kIsControlJustPressed, kDown}}));
    // One DOWN press moves the selection from 0 to 1.
    EXPECT_EQ(state->rootMenu->getSelectedIndex(), 1u);
}

TEST_F(Gamepad, ButtonsDriveTheMenuOnePressOneStep) {
    start(kGamepadSection);
    openWithChord();
    const auto* root = state->rootMenu.get();
    EXPECT_EQ(root->getSelectedIndex(), 0u);
    host.world.input.press(button("DPAD_DOWN"));
    frame();
    frame();  // still held: a press fires once
    host.world.input.release(button("DPAD_DOWN"));
    // Two frames with DPAD_DOWN held moved the selection by one step only.
    EXPECT_EQ(root->getSelectedIndex(), 1u);
    frame({button("DPAD_UP")});
    EXPECT_EQ(root->getSelectedIndex(), 0u);
    frame({button("RB"), button("A")});
    EXPECT_FALSE(menuOpen()) << "the chord closes the menu as MENU does";
}

// A of RB + A is also the menu's SELECT: the press belongs to the chord alone.
TEST_F(Gamepad, TheChordsPressNeitherSelectsWhenItOpensNorWhenItCloses) {
    start(kGamepadSection);
    const FilterSnapshot before = snapshotOf(state->infos);
    openWithChord();
    frame();
    EXPECT_EQ(snapshotOf(state->infos), before) << "the opening A changed no filter";
    frame({button("DPAD_RIGHT")});
    // DPAD_RIGHT entered a sub-menu, so two menus are now stacked.
    ASSERT_EQ(state->menuStack.size(), 2u);
    host.world.input.press(button("RB"));
    frame({button("A")});
    host.world.input.release(button("RB"));
    EXPECT_EQ(state->menuStack.size(), 1u) << "RB + A closes one level";
    EXPECT_EQ(snapshotOf(state->infos), before) << "and changes no filter";
}

// The game binds its menu actions to the arrow keys too, and may report the
// action a frame after the keyboard handler saw the key.
TEST_F(Gamepad, AKeyPressIsOneStepWhenTheGameReportsItsActionInTheSameFrameOrTheNext) {
    for (const int keyDelay : {0, 1}) {
        SCOPED_TRACE(keyDelay);
        start(kGamepadSection);
        // With keyDelay 1 the simulated game reports the arrow's action one frame after the key
        // message.
        host.world.input.keyDelay = keyDelay;
        openWithChord();  // the controller was the device in use
        // The three frames cover the key's frame, the delayed action's frame and one more, in
        // which a double count would show.
        tapKey(kArrowDown);
        frame();
        frame();
        frame();
        EXPECT_EQ(state->rootMenu->getSelectedIndex(), 1u);
    }
}

TEST_F(Gamepad, NeitherTheChordNorTheMenuKeyOpensTheMenuOverThePauseMenu) {
    start(kGamepadSection);
    frame({button("LB")});  // the controller in use
    // The pause menu is up before the chord is pressed.
    host.world.input.setPauseMenu(true);
    frame({button("RB"), button("A")});
    EXPECT_FALSE(menuOpen());
    tapKey(kF9);
    frame();
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(std::ranges::count(controllerCalls(), kIsPauseMenuActive, &std::pair<uint64_t, uint32_t>::first), 1)
        << "asked in a frame MENU was pressed in";
    frame();
    EXPECT_EQ(std::ranges::count(controllerCalls(), kIsPauseMenuActive, &std::pair<uint64_t, uint32_t>::first), 0)
        << "and only then";
    // Once the pause menu closes, the same key must open the menu.
    host.world.input.setPauseMenu(false);
    tapKey(kF9);
    frame();
    EXPECT_TRUE(menuOpen()) << "once the pause menu is closed";
}

}  // namespace
