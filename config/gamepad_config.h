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
#include "config/simple_ini.h"

class IniOptions;

// A line of the GAMEPAD section that Brushwatch cannot use, as it is logged.
struct GamepadProblem {
    enum class Kind {
        UnknownKey,     // the key names no setting of the section
        UnknownAction,  // the value names no control action (INPUT_...)
        InvalidSwitch,    // enabled is neither 0 nor 1
        InvalidHoldBack,  // holdBack is none of all, 1 and 0
        // Warnings: the line still counts.
        CommentAfterValue,  // a value with a comment after it, read without the comment
        NotAGameAction,     // an action name the game's control map does not have: it never fires
    };
    Kind kind;
    std::string key;    // as the line spells it
    std::string value;  // as written; NotAGameAction: the action's name

    friend bool operator==(const GamepadProblem&, const GamepadProblem&) = default;
};

struct GamepadReading {
    std::optional<PadBindings> pad;        // none: the controller stays off
    std::vector<GamepadProblem> problems;  // in the order logged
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
// rest still count. A value that reads only without a comment after it is read
// so, with a warning; an action name that the game's control map lacks is
// kept as written, with a warning naming the action meant: a binding that
// works in the game is never lost to a gap in the map. holdBack=all holds back every action of the game but the
// KEEP lines'; holdBack=1 (or no holdBack, as in the settings of earlier
// versions) just the HOLD_BACK lines'; holdBack=0 nothing.
GamepadReading readGamepad(const CSimpleIniA& settings);

// The controller settings of the document `options` keeps, as readGamepad reads them.
std::optional<PadBindings> loadGamepad(const IniOptions& options);
