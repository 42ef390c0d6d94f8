/*
 * Keeps timed text lines and draws them stacked downward from the top-left corner. show appends a
 * line, replace updates a line tagged with a topic in place, and showOnce first checks a
 * remembered cause. hold records when a pause began; the next draw pushes every deadline back by
 * the paused span before dropping expired lines.
 */
#include "menu/screen_notices.h"

#include <algorithm>
#include <utility>

#include "menu/drawing.h"
#include "platform/narrow_path.h"

namespace {

constexpr ScreenPos kFirstLineAt{.left = 0.02f, .top = 0.02f};
constexpr float kLineHeight = 0.03f;
constexpr float kTextScale = 0.4f;  // as a menu row's text
constexpr Rgba kTextColor{255, 255, 255, 255};

}  // namespace

std::string pointingToLog(std::string_view text, const std::filesystem::path& log) {
    return std::string(text) + " - see " + narrowPath(log);
}

void ScreenNotices::show(std::string text, Clock::duration shownFor) {
    notices_.push_back({std::move(text), Clock::now() + shownFor, {}});
}

void ScreenNotices::showOnce(std::string_view cause, std::string text, Clock::duration shownFor) {
    // Causes are never cleared, so a cause stays silenced for the board's whole life, even after
    // its line has expired.
    if (std::ranges::find(causes_, cause) != causes_.end()) {
        return;
    }
    causes_.emplace_back(cause);
    show(std::move(text), shownFor);
}

void ScreenNotices::replace(std::string_view topic, std::string text, Clock::duration shownFor) {
    const Clock::time_point until = Clock::now() + shownFor;
    // Only the first line with this topic is updated, so a topic still shown never gets a second
    // line.
    const auto same = std::ranges::find(notices_, topic, &Notice::topic);
    if (same != notices_.end()) {
        same->text = std::move(text);
        same->until = until;
        return;
    }
    notices_.push_back({std::move(text), until, std::string(topic)});
}

bool ScreenNotices::due() const {
    // While held, a notice's time stood still when the hold began.
    const Clock::time_point now = heldSince_.value_or(Clock::now());
    return std::ranges::any_of(notices_, [now](const Notice& notice) { return now < notice.until; });
}

void ScreenNotices::hold() {
    if (!notices_.empty() && !heldSince_) {
        heldSince_ = Clock::now();
    }
}

void ScreenNotices::draw() {
    if (notices_.empty()) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (heldSince_) {
        for (Notice& notice : notices_) {
            // Example: a hold begins at t=5 s on a deadline of t=10 s and the next draw comes at
            // t=8 s. The deadline moves to t=13 s, keeping the 5 s that were left.
            notice.until += now - *heldSince_;
        }
        heldSince_.reset();
    }
    std::erase_if(notices_, [now](const Notice& notice) { return now >= notice.until; });
    ScreenPos at = kFirstLineAt;
    for (const Notice& notice : notices_) {
        setTextScale(0.0f, kTextScale);
        setTextColor(kTextColor);
        drawText(at, notice.text);
        at.top += kLineHeight;
    }
}
