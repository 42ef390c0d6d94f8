// UNDO in the menu, from the keyboard or the pad: one careless press on a
// category row costs nothing, the state file comes back as it was, and
// presses in a row go back through the session's changes. The frame of the
// press shows what was undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "menu/category_menu.h"
#include "tests/app/played_frames.h"
#include "tests/support/filter_snapshot.h"

namespace {

constexpr uint32_t kUndoKey = 0x23;  // End
constexpr uint32_t kSelectKey = 0x0D;
constexpr uint32_t kDownKey = 0x28;
constexpr uint32_t kRightKey = 0x27;
constexpr uint32_t kLeftKey = 0x25;

constexpr const char* kUndoSettings =
    "[GENERAL]\r\nlogLevel = info\r\n"
    "[CONTROLS]\r\nMENU = 0x78\r\nSELECT = 0x0D\r\nDOWN = 0x28\r\nRIGHT = 0x27\r\nLEFT = 0x25\r\nUNDO = 0x23\r\n"
    "[GAMEPAD]\r\nenabled = 1\r\nSELECT = A\r\nDOWN = DPAD_DOWN\r\nUNDO = X\r\nMENU = RB + A\r\n";
// Birds of mixed filters: the eagle tracks every quality, the owl the poor ones, the rest the perfect ones.
constexpr const char* kMixedBirds = "[CATEGORY_RARITY]\r\n[ANIMAL_RARITY]\r\n2104011353 = 7\r\n313926162 = 1\r\n";

class Undo : public PlayedFrames {
protected:
    void start() {
        startWith(kUndoSettings, kMixedBirds);
        frame();
    }

    std::string savedFile() {
        state->stateWriter.awaitSaves();
        return folder.read(kStateFile);
    }

    // One frame of a tap of `key`, or with `pad` of `padButton`.
    void press(bool pad, uint32_t key, const char* padButton) {
        if (pad) {
            frame({button(padButton)});
        } else {
            keyFrame(key);
        }
    }

    bool drew(const std::string& text) const { return std::ranges::count(drawnTexts(), text) == 1; }
};

TEST_F(Undo, RotatingBirdsFromMixedFiltersThenUndoGivesBackTheExactFile) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keyboard");
        start();
        const std::string before = savedFile();
        ASSERT_NE(before.find("2104011353 = 7"), std::string::npos) << before;
        if (pad) {
            frame({button("RB"), button("A")});
        } else {
            keyFrame(kF9);
        }
        press(pad, kDownKey, "DPAD_DOWN");
        press(pad, kSelectKey, "A");
        ASSERT_NE(savedFile(), before) << "Birds rotated: every bird none";

        press(pad, kUndoKey, "X");
        EXPECT_TRUE(drew("Brushwatch undid: CA_BIRD")) << "in the frame of the press";
        EXPECT_EQ(savedFile(), before);
        EXPECT_TRUE(menuOpen());
    }
}

TEST_F(Undo, FiftyChangesUndoneInARowGiveBackTheSessionsFirstFile) {
    start();
    const std::string first = savedFile();
    keyFrame(kF9);
    // Rows of the root menu, of its sub-menus and of their rows, in turn.
    for (int change = 0; change < 50; ++change) {
        if (change % 3 == 0) {
            keyFrame(kDownKey);
        }
        if (change % 5 == 4) {
            keyFrame(kRightKey);
            keyFrame(kSelectKey);
            keyFrame(kLeftKey);
        } else {
            keyFrame(kSelectKey);
        }
    }
    ASSERT_EQ(state->changes.size(), 50u);
    for (int undo = 0; undo < 50; ++undo) {
        keyFrame(kUndoKey);
    }
    EXPECT_EQ(savedFile(), first);

    keyFrame(kUndoKey);
    EXPECT_TRUE(drew("Brushwatch: nothing to undo"));
    EXPECT_EQ(savedFile(), first);
}

TEST_F(Undo, WithTheMenuClosedUndoDoesNothing) {
    start();
    keyFrame(kF9);
    keyFrame(kSelectKey);
    keyFrame(kF9);
    const FilterSnapshot changed = snapshotOf(state->infos);
    keyFrame(kUndoKey);
    EXPECT_EQ(snapshotOf(state->infos), changed);
    EXPECT_EQ(state->changes.size(), 1u);
}

}  // namespace
