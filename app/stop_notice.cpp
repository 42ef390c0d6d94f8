/*
 * Draws one line of text at the top left until a deadline set at construction passes. Draw checks
 * due itself, so it can be called every frame.
 */
#include "app/stop_notice.h"

#include "menu/drawing.h"

namespace {

constexpr ScreenPos kNoticeAt{.left = 0.02f, .top = 0.02f};
constexpr float kNoticeTextScale = 0.4f;  // as a menu row's text
constexpr Rgba kNoticeColor{255, 255, 255, 255};

}  // namespace

// When not shown, the deadline is min(), and no now() is earlier than that.
StopNotice::StopNotice(bool shown, Clock::duration shownFor, const char* text)
    : until_(shown ? Clock::now() + shownFor : Clock::time_point::min()), text_(text) {}

bool StopNotice::due() const { return Clock::now() < until_; }

void StopNotice::draw() const {
    if (!due()) {
        return;
    }
    setTextScale(0.0f, kNoticeTextScale);
    setTextColor(kNoticeColor);
    drawText(kNoticeAt, text_);
}
