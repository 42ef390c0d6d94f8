// BLIPS switches every Brushwatch blip off, and the tracking with it, until
// it is pressed again; the filters and the state file stay as they are, a
// short line says which way it went, and each start has the blips on.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "catalogue/animal_type.h"
#include "tests/app/played_frames.h"
#include "tests/support/filter_snapshot.h"

namespace {

constexpr uint32_t kBlipsKey = 0x76;  // F7
constexpr uint32_t kPauseKey = 0x1B;  // Esc

// The tracker's natives: the player, the peds and the blips.
const std::set<uint64_t> kTrackingNatives{
    0x217e9dc48139933d, 0x096275889b8e0ee0, 0xd42bd6eb2e0f1677, 0x7964097fce4c244b, 0xb980061da992779d,
    0x964000d355219fc0, 0x7bcc6087d130312a, 0x7d5b1f88e7504bba, 0xe9f676788f8d5e1e, 0xa86d5f069399f44d,
    0x4ff674f5e23d49ce, 0x9fa00e2fc134a9d0, 0x23f74c2fda6e7c61, 0x662d364abf16de2f, 0xfd340785adf8cfb7,
    0x74f74d3207ed525c, 0xd38744167b2fa257, 0x9cb1a1623062f402, 0xf2c3c9da47aaa54a};

// Binds BLIPS to kBlipsKey on the keyboard and to the RB + DPAD_DOWN chord that pressBlips holds,
// with the gamepad enabled, so both paths reach the same switch.
constexpr const char* kBlipsSettings =
    "[GENERAL]\r\nlogLevel = info\r\n[CONTROLS]\r\nMENU = 0x78\r\nBLIPS = 0x76\r\n"
    "[GAMEPAD]\r\nenabled = 1\r\nMENU = RB + A\r\nBLIPS = RB + DPAD_DOWN\r\nKEEP = INPUT_FRONTEND_PAUSE_ALTERNATE\r\n";

class BlipsSwitch : public PlayedFrames {
protected:
    // Starts with one deer of quality 2 and one human; after one frame only the deer has a blip,
    // which gives the later counts of 0 and 2 a known base.
    void start() {
        startWith(kBlipsSettings);
        host.world.addPed({.model = toValue(AnimalType::AT_DEER), .quality = 2});
        host.world.addPed({.human = true});
        frame();
        ASSERT_EQ(host.world.blips().size(), 1u);
    }

    // The pad path holds both buttons in the same frame, as the chord needs; the keyboard path
    // taps the key before the frame. Either way the switch acts in that one frame.
    void pressBlips(bool pad) {
        if (pad) {
            frame({button("RB"), button("DPAD_DOWN")});
        } else {
            keyFrame(kBlipsKey);
        }
    }

    // True as soon as any native the host recorded is in kTrackingNatives. It is checked after
    // every frame, so each check covers that frame's calls.
    bool calledTheTracker() const {
        for (size_t i = 0; i < host.calls().size(); ++i) {
            if (kTrackingNatives.contains(host.calls().hash(i))) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(BlipsSwitch, OffRemovesEveryBlipAndTracksNothingUntilOnAgain) {
    // Each pass restarts the plug-in, so the keyboard and the pad each begin from the blips on.
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keyboard");
        start();
        // The start-up save must land before the file is read; otherwise it could show up later as
        // a change the switch made.
        state->stateWriter.awaitSaves();
        const std::string file = folder.read(kStateFile);
        const FilterSnapshot filters = snapshotOf(state->infos);

        pressBlips(pad);
        EXPECT_TRUE(host.world.blips().empty());
        EXPECT_EQ(drawnTexts(), std::vector<std::string>{"Brushwatch blips off"});
        // This wolf arrives while the blips are off. It must get no blip now, and it must be one
        // of the two blips after the switch goes back on.
        host.world.addPed({.model = toValue(AnimalType::AT_WOLF), .quality = 2});
        // Three frames show that the off state lasts past the frame of the press.
        for (int i = 0; i < 3; ++i) {
            frame();
            EXPECT_FALSE(calledTheTracker()) << "no tracking native while the blips are off";
        }
        EXPECT_TRUE(host.world.blips().empty()) << "nor a blip for a wolf that came meanwhile";

        pressBlips(pad);
        EXPECT_EQ(host.world.blips().size(), 2u) << "the deer's and the wolf's, in the frame of the press";
        EXPECT_EQ(drawnTexts(), std::vector<std::string>{"Brushwatch blips on"}) << "in place of the line before";
        // Any save the two presses started has finished before the filters and the file are
        // compared, so an unchanged file is a real result.
        state->stateWriter.awaitSaves();
        EXPECT_EQ(snapshotOf(state->infos), filters);
        EXPECT_EQ(folder.read(kStateFile), file);
    }
}

TEST_F(BlipsSwitch, EachStartHasTheBlipsOn) {
    start();
    keyFrame(kBlipsKey);
    ASSERT_TRUE(host.world.blips().empty());
    // The old state is destroyed before the new one is made, so the two never run side by side.
    // The host keeps its world, so the deer is still there for the new state.
    state.reset();
    state = std::make_unique<PluginState>();
    frame();
    EXPECT_EQ(host.world.blips().size(), 1u);
}

TEST_F(BlipsSwitch, UnderThePauseMenuTheSwitchDoesNothing) {
    start();
    keyFrame(kPauseKey);
    // A second frame runs before the check that the game's pause menu is open; only then is the
    // switch pressed.
    frame();
    ASSERT_TRUE(host.world.input.pauseMenuOpen());
    keyFrame(kBlipsKey);
    // The deer's blip stays and no line is drawn: the press neither switched the blips nor was
    // reported.
    EXPECT_EQ(host.world.blips().size(), 1u);
    EXPECT_TRUE(drawnTexts().empty());
}

}  // namespace
