// The notice a player sees when Brushwatch could not start: one line of text
// in the top-left corner for about ten seconds, drawn with the text natives the
// menu uses. Without it the menu would simply never open.
//
// ScriptMain's idle loop draws it once per frame after a failed start.
#pragma once

#include <chrono>

// What the notice says.
inline constexpr const char* kStopNoticeText = "Brushwatch could not start - see Brushwatch/log.txt";

class StopNotice {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kShownFor = std::chrono::seconds(10);

    // A notice shown for `shownFor` from now when `shown`, never otherwise.
    explicit StopNotice(bool shown, Clock::duration shownFor = kShownFor);

    // Draws the notice while it is due; nothing afterwards.
    void draw() const;

private:
    Clock::time_point until_;  // the notice is drawn before this moment
};
