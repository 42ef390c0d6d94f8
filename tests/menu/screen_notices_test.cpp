/*
 * Checks ScreenNotices, which keeps text lines with lifetimes and draws those still due as
 * separate lines. show adds a line with a duration, showOnce ignores a cause already announced,
 * and replace swaps the line kept for a topic. hold draws nothing while time stands still for the
 * lines, and due reports whether any line is still due.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "menu/screen_notices.h"
#include "tests/menu/menu_world.h"

namespace {

using namespace menu_test;

std::vector<std::string> drawnTexts() {
    std::vector<std::string> texts;
    for (const sim::DisplayText& text : drawn<sim::DisplayText>()) {
        texts.push_back(text.text);
    }
    return texts;
}

// A zero duration expires before the first draw. The other lines keep the order they were shown
// in, each drawn lower than the last at the same x.
TEST(ScreenNotices, EachDueNoticeHasALineOfItsOwnUntilItsTimeIsUp) {
    ScreenNotices notices;
    notices.show("first");
    notices.show("gone already", ScreenNotices::Clock::duration::zero());
    notices.show("second");
    sim::host().beginFrame();
    notices.draw();

    const auto texts = drawn<sim::DisplayText>();
    ASSERT_EQ(drawnTexts(), (std::vector<std::string>{"first", "second"}));
    EXPECT_LT(texts[0].y, texts[1].y);
    EXPECT_EQ(texts[0].x, texts[1].x);
    EXPECT_TRUE(notices.due());
}

// Once every line has expired, draw makes no host calls at all, on every later frame too.
TEST(ScreenNotices, AnEmptyBoardCallsTheGameNot) {
    ScreenNotices notices;
    notices.show("over", ScreenNotices::Clock::duration::zero());
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        sim::host().beginFrame();
        notices.draw();
        EXPECT_EQ(sim::host().calls().size(), 0u);
        EXPECT_FALSE(notices.due());
    }
}

// The second call with "read-only" is dropped even though its text differs.
TEST(ScreenNotices, ACauseIsAnnouncedOnce) {
    ScreenNotices notices;
    notices.showOnce("read-only", "cannot save");
    notices.showOnce("read-only", "cannot save, again");
    notices.showOnce("too large", "file too large");
    sim::host().beginFrame();
    notices.draw();
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"cannot save", "file too large"}));
}

// Replacing a topic's line keeps its place, so "blips on" comes before "undid Birds".
TEST(ScreenNotices, ALineOfATopicReplacesTheLastOneOfThatTopic) {
    ScreenNotices notices;
    notices.show("kept");
    notices.replace("blips", "blips off");
    notices.replace("undo", "undid Birds");
    notices.replace("blips", "blips on");
    sim::host().beginFrame();
    notices.draw();
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"kept", "blips on", "undid Birds"}));
}

// While the game's pause menu is open nothing is drawn, and a notice must not
// run out unseen meanwhile.
TEST(ScreenNotices, AHeldBoardDrawsNothingAndItsTimeStandsStill) {
    using std::chrono::milliseconds;
    ScreenNotices notices;
    notices.show("still to be read", milliseconds(20));
    sim::host().beginFrame();
    notices.hold();
    EXPECT_EQ(sim::host().calls().size(), 0u);
    // Sleeping twice the notice's 20 ms shows that time spent held does not count against it.
    std::this_thread::sleep_for(milliseconds(40));
    EXPECT_TRUE(notices.due()) << "its 20 ms stood still";
    notices.hold();
    sim::host().beginFrame();
    notices.draw();
    EXPECT_EQ(drawnTexts(), std::vector<std::string>{"still to be read"});
}

}  // namespace
