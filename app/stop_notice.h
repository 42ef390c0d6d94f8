// The notice a player sees when Brushwatch could not start, or started with no
// key that opens its menu: one line of text in the top-left corner for about
// ten seconds, drawn with the text natives the menu uses. Without it the menu
// would simply never open.
//
// ScriptMain's idle loop draws it once per frame after a failed start; the
// main loop draws it over its first frames when MENU has no key.
#pragma once

#include <chrono>

// What the notice says after a failed start.
inline constexpr const char* kStopNoticeText = "Brushwatch could not start - see Brushwatch/log.txt";
// What it says when no key opens the menu.
inline constexpr const char* kNoMenuKeyNoticeText = "Brushwatch: no key opens the menu - see Brushwatch/log.txt";

class StopNotice {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kShownFor = std::chrono::seconds(10);

    // A notice saying `text`, shown for `shownFor` from now when `shown`, never otherwise.
    explicit StopNotice(bool shown, Clock::duration shownFor = kShownFor, const char* text = kStopNoticeText);

    // Whether the notice is still to be shown.
    bool due() const;
    // Draws the notice while it is due; nothing afterwards.
    void draw() const;

private:
    Clock::time_point until_;  // the notice is drawn before this moment
    const char* text_;
};
