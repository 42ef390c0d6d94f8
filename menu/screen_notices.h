// Short lines a player sees in the top-left corner for about ten seconds:
// why Brushwatch could not start, why its menu cannot open, and whatever else
// the player would otherwise never learn without reading the log.
//
// The main loop draws the plug-in's board once per frame, after the tracker;
// ScriptMain's idle loop draws one of its own after a failed start. A frame
// with no notice due makes no native call and no allocation.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the notice says after a failed start.
inline constexpr const char* kFailedStartNotice = "Brushwatch could not start";
// What it says when no key opens the menu.
inline constexpr const char* kNoMenuKeyNotice = "Brushwatch: no key opens the menu";

// `text` and where the player reads more: "<text> - see Brushwatch/log.txt",
// with the log file `log` as the player finds it.
std::string pointingToLog(std::string_view text, const std::filesystem::path& log);

class ScreenNotices {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kShownFor = std::chrono::seconds(10);
    // A line that answers a press: long enough to read, gone before it is in the way.
    static constexpr Clock::duration kShortNotice = std::chrono::seconds(3);

    // Shows `text` (UTF-8) for `shownFor` from now, on the line below the
    // notices still shown.
    void show(std::string text, Clock::duration shownFor = kShownFor);
    // Shows `text` unless a notice of the same `cause` was shown on this board
    // before, so that a fault that repeats is announced once.
    void showOnce(std::string_view cause, std::string text, Clock::duration shownFor = kShownFor);
    // Shows `text` in the place of the line of the same `topic` still shown,
    // if there is one, so that presses in a row leave one line.
    void replace(std::string_view topic, std::string text, Clock::duration shownFor = kShownFor);

    // Whether a notice is still to be shown.
    bool due() const;
    // Draws each notice still due on a line of its own, and forgets the others.
    void draw();
    // Draws nothing in this frame, and the notices' time stands still until
    // the next draw: a notice is not lost while the game's pause menu is open.
    void hold();

private:
    struct Notice {
        std::string text;
        Clock::time_point until;  // drawn before this moment
        std::string topic;        // of replace; empty for the others
    };
    std::vector<Notice> notices_;      // in the order shown
    std::vector<std::string> causes_;  // of showOnce, ever
    std::optional<Clock::time_point> heldSince_;  // the first frame of a hold, until the next draw
};
