#include <gtest/gtest.h>

#include <string>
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

TEST(ScreenNotices, ACauseIsAnnouncedOnce) {
    ScreenNotices notices;
    notices.showOnce("read-only", "cannot save");
    notices.showOnce("read-only", "cannot save, again");
    notices.showOnce("too large", "file too large");
    sim::host().beginFrame();
    notices.draw();
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"cannot save", "file too large"}));
}

}  // namespace
