// While the game's pause menu is open, Brushwatch's menu is not drawn, takes
// no key or button, holds nothing of the game's input back and does not open;
// what was pressed meanwhile is dropped, and when the pause ends the menu is
// back where it was. This holds with the keyboard and the controller, with
// the controller switched on or off.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "menu/category_menu.h"
#include "tests/app/played_frames.h"
#include "tests/support/filter_snapshot.h"

namespace {

constexpr uint64_t kPauseMenuQuestion = 0x535384d6067ba42e;
constexpr uint32_t kEscKey = 0x1B;
constexpr uint32_t kBackspaceKey = 0x08;
constexpr uint32_t kEnterKey = 0x0D;
constexpr uint32_t kDownArrow = 0x28;

// Keys and buttons as the shipped settings bind them, the pause actions kept.
std::string settings(bool controllerOn) {
    std::string text =
        "[GENERAL]\r\nlogLevel = info\r\n"
        "[CONTROLS]\r\nMENU = 0x78\r\nDOWN = 0x28\r\nSELECT = 0x0D\r\nCANCEL = 0x08\r\n"
        "[GAMEPAD]\r\nSELECT = A\r\nCANCEL = B\r\nDOWN = DPAD_DOWN\r\nMENU = RB + A\r\nholdBack = all\r\n"
        "KEEP = INPUT_FRONTEND_PAUSE\r\nKEEP = INPUT_FRONTEND_PAUSE_ALTERNATE\r\nenabled = ";
    text += controllerOn ? "1\r\n" : "0\r\n";
    return text;
}

class PauseMenu : public PlayedFrames {
protected:
    // One frame in which the player presses `key` on the keyboard or, with `pad`, `padButton`.
    void press(bool pad, uint32_t key, const char* padButton) {
        if (pad) {
            frame({button(padButton)});
        } else {
            keyFrame(key);
        }
    }

    bool drewAnything() const { return !host.displayList().empty(); }

    long pauseQuestions() const {
        long asked = 0;
        for (size_t i = 0; i < host.calls().size(); ++i) {
            asked += host.calls().hash(i) == kPauseMenuQuestion ? 1 : 0;
        }
        return asked;
    }
};

TEST_F(PauseMenu, DownAndEnterUnderThePauseMenuChangeNothingAndTheMenuComesBackAsItWas) {
    struct Row {
        const char* name;
        bool pad;
        bool controllerOn;
    };
    for (const Row row : {Row{"keyboard, controller on", false, true}, Row{"keyboard, controller off", false, false},
                          Row{"pad, controller on", true, true}, Row{"pad, controller off", true, false}}) {
        SCOPED_TRACE(row.name);
        startWith(settings(row.controllerOn));
        frame();
        state->stateWriter.awaitSaves();
        const std::string fileBefore = folder.read(kStateFile);
        const FilterSnapshot filtersBefore = snapshotOf(state->infos);
        // A pad that is switched off drives nothing: the keyboard opens the menu then.
        const bool padDrives = row.pad && row.controllerOn;
        if (padDrives) {
            frame({button("RB"), button("A")});
        } else {
            press(false, kF9, nullptr);
        }
        press(padDrives, kDownArrow, "DPAD_DOWN");
        ASSERT_TRUE(menuOpen());
        ASSERT_EQ(state->rootMenu->getSelectedIndex(), 1u);

        press(row.pad, kEscKey, "START");
        frame();
        ASSERT_TRUE(host.world.input.pauseMenuOpen()) << "the game's pause menu opened";
        EXPECT_FALSE(drewAnything());
        press(row.pad, kDownArrow, "DPAD_DOWN");
        EXPECT_FALSE(drewAnything());
        EXPECT_EQ(host.world.input.heldBack(), sim::HeldBack{}) << "the pause menu gets every press";
        press(row.pad, kEnterKey, "A");
        EXPECT_FALSE(drewAnything());
        EXPECT_EQ(host.world.input.heldBack(), sim::HeldBack{});
        // Backspace and B close the pause menu, and would close Brushwatch's too.
        press(row.pad, kBackspaceKey, "B");
        frame();
        ASSERT_FALSE(host.world.input.pauseMenuOpen()) << "the game's pause menu closed";
        frame();

        EXPECT_TRUE(drewAnything()) << "the menu is drawn again";
        EXPECT_EQ(state->menuStack.size(), 1u);
        EXPECT_EQ(state->rootMenu->getSelectedIndex(), 1u) << "on the row it was on";
        state->stateWriter.awaitSaves();
        EXPECT_EQ(snapshotOf(state->infos), filtersBefore);
        EXPECT_EQ(folder.read(kStateFile), fileBefore);
    }
}

TEST_F(PauseMenu, NeitherF9NorTheChordOpensTheMenuUnderThePauseMenu) {
    for (const bool controllerOn : {false, true}) {
        SCOPED_TRACE(controllerOn ? "controller on" : "controller off");
        startWith(settings(controllerOn));
        press(false, kEscKey, nullptr);
        frame();
        ASSERT_TRUE(host.world.input.pauseMenuOpen());
        press(false, kF9, nullptr);
        EXPECT_FALSE(menuOpen());
        frame({button("RB"), button("A")});
        EXPECT_FALSE(menuOpen());
        EXPECT_FALSE(drewAnything());
        press(false, kEscKey, nullptr);
        frame();
        ASSERT_FALSE(host.world.input.pauseMenuOpen());
        press(false, kF9, nullptr);
        EXPECT_TRUE(menuOpen()) << "once the pause menu is closed";
    }
}

// The game may close its pause menu on a press before the script's next
// frame: that press arrived while it was open, and is dropped too.
TEST_F(PauseMenu, APressThatClosedThePauseMenuBeforeTheFrameIsDropped) {
    startWith(settings(false));
    press(false, kF9, nullptr);
    host.world.input.setPauseMenu(true);
    frame();
    tapKey(kBackspaceKey);
    host.world.input.setPauseMenu(false);
    frame();
    EXPECT_TRUE(menuOpen()) << "Backspace closed the game's menu, not Brushwatch's";
    press(false, kBackspaceKey, nullptr);
    EXPECT_FALSE(menuOpen()) << "the next press counts";
}

// Keyboard players' frames ask the game one more thing while the menu is
// open: whether its pause menu is. A frame with the menu closed asks only
// when MENU is pressed.
TEST_F(PauseMenu, TheGameIsAskedOnlyWhileTheMenuIsOpenOrInTheFrameOfItsKey) {
    startWith(settings(false));
    frame();
    EXPECT_EQ(pauseQuestions(), 0);
    press(false, kDownArrow, nullptr);
    EXPECT_EQ(pauseQuestions(), 0) << "no key that acts with the menu closed";
    press(false, kF9, nullptr);
    EXPECT_EQ(pauseQuestions(), 1);
    frame();
    EXPECT_EQ(pauseQuestions(), 1) << "the menu is open";
    press(false, kF9, nullptr);
    frame();
    EXPECT_EQ(pauseQuestions(), 0) << "closed again";
}

}  // namespace
