// Reads the controller settings from the settings file's GAMEPAD section.
//
// Called once at start-up while the plug-in's state is built. Without the
// section, or with enabled=0, the controller stays off and no frame makes a
// native call for it. The checker reads the same section through readGamepad.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/pad_bindings.h"
#include "files/simple_ini.h"

class IniOptions;

// A line of the GAMEPAD section that Brushwatch cannot use, as it is logged.
struct GamepadProblem {
    enum class Kind {
        UnknownKey,       // the key names no setting of the section
        UnknownAction,    // the value names no button (A, DPAD_UP) and no control action (INPUT_...)
        InvalidSwitch,    // enabled is none of 1, true, yes, on, 0, false, no and off
        InvalidHoldBack,  // holdBack is neither all nor 0 (nor false, no, off)
        // Warnings: the line still counts.
        CommentAfterValue,  // a value with a comment after it, read without the comment
        NotAGameAction,     // an action name the game's control map does not have: it never fires
    };
    Kind kind;
    std::string key;    // as the line spells it
    std::string value;  // as written; UnknownAction and NotAGameAction: the name alone

    friend bool operator==(const GamepadProblem&, const GamepadProblem&) = default;
};

struct GamepadReading {
    std::optional<PadBindings> pad;        // none: the controller stays off
    std::vector<GamepadProblem> problems;  // in the order logged
    // MENU and BLIPS when the section has lines for the chord but none of
    // them gives one: the player meant a chord and has none.
    std::vector<Control> unusableChords;
};

// The text the loader logs for `problem`.
std::string messageOf(const GamepadProblem& problem);
// Whether the loader logs `problem` as a warning (the line still counts) rather than an error.
bool isWarning(GamepadProblem::Kind kind);
// The action of the game's control map nearest to `name`, an action name it
// does not have; none when none is near.
std::optional<std::string_view> nearestGameAction(std::string_view name);

// The controller settings of a settings document; logs each problem as it
// meets it. Keys are read without regard to letter case, and every line of
// every spelling counts, in file order. A line with an error is left out; the
// rest still count. enabled takes 1, true, yes or on (and 0, false, no or
// off), in any letter case. A control takes a button (RB, DPAD_UP, read
// through the game's control map) or a control action (INPUT_..., in any
// letter case); MENU and BLIPS take a chord of two, "HELD + PRESSED", or one.
// A value that reads only without a comment after it is read so, with a
// warning; an action name that the game's control map lacks is kept as
// written, with a warning naming the action meant: a binding that works in
// the game is never lost to a gap in the map. holdBack=all, or no holdBack,
// holds back every action of the game but the KEEP lines'; holdBack=0 none.
GamepadReading readGamepad(const CSimpleIniA& settings);

// The controller settings of the document `options` keeps, as readGamepad
// reads them; with the controller on, a line of the log says what opens the
// menu and what each button does, by the buttons' names.
GamepadReading loadGamepad(const IniOptions& options);

// The line the loader logs about a controller that is switched on:
// "Controller on: RB + A opens the menu, RB + DPAD_DOWN switches the blips; SELECT A, ...".
std::string describeController(const PadBindings& pad);
