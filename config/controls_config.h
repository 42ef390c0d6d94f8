// Reads the key bindings from the settings file's CONTROLS section.
//
// Called once at start-up while the plug-in's state is built; the bindings are
// then checked against the keyboard every frame by the control poll. The
// checker reads the same section through readControls and reports its problems.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/control_binding.h"
#include "files/simple_ini.h"

class IniOptions;

// A line of the CONTROLS section that gives no binding, as it is logged.
struct ControlsProblem {
    enum class Kind {
        UnknownControl,   // the key, its prefixes taken off, names no control
        InvalidKeyValue,  // the value is no key code from 1 to 255
        CommentAfterKeyCode,  // a key code with a comment after it: bound, with a warning
        DecimalReadsAsHex,    // a decimal code that a table lists for another key in hexadecimal: bound, with a warning
        KeyOfTheGame,         // a key the game acts on in play, for a control that acts then too: bound, with a warning
    };
    Kind kind;
    std::string key;    // as the lines it stands for spell it
    std::string value;  // all but UnknownControl: the value as written
    int64_t keyCode;    // the number read from the value, -1 when it is none

    friend bool operator==(const ControlsProblem&, const ControlsProblem&) = default;
};

// Where one binding was read: its key as the line spells it and the value as written.
struct ControlsLine {
    std::string key;
    std::string value;
};

struct ControlsReading {
    std::vector<ControlBinding> bindings;   // in the order read
    std::vector<ControlsProblem> problems;  // in the order logged
    std::vector<ControlsLine> lines;        // where each binding was read, in the order of `bindings`
};

// The control that a CONTROLS key names once its CTRL_, ALT_ and SHIFT_
// prefixes are taken off; none for an unknown name.
std::optional<Control> controlNamed(std::string_view key);

// The text the loader logs for `problem`.
std::string messageOf(const ControlsProblem& problem);

// What a DecimalReadsAsHex binding gives and what was meant, as the log and
// the checker say it: "78 is N (0x4E); F9 is 0x78".
std::string hexReadingText(int64_t keyCode, uint32_t meant);

// Thrown when the CONTROLS section is missing or its values cannot be read:
// the plug-in cannot start without bindings.
class ControlsUnreadable : public std::runtime_error {
public:
    ControlsUnreadable(std::string logged, const char* what) : std::runtime_error(what), logged_(std::move(logged)) {}
    // The critical line logged before the throw.
    const std::string& logged() const { return logged_; }

private:
    std::string logged_;
};

// The bindings and problems of a settings document (multi-key, case-insensitive):
// key names in the document's case-insensitive order; the spellings of one
// name in the order they first occur, each a name of its own, so that only the
// lines spelt exactly as a control bind; each spelling's values in file order.
// A key code with a comment after it ("0x78 ; F9") binds that code. Logs each
// problem as it meets it (a binding made all the same as a warning); logs and
// throws ControlsUnreadable when the section is missing or unreadable.
ControlsReading readControls(const CSimpleIniA& settings);

// The bindings of the settings document `options` keeps, as readControls reads them.
std::vector<ControlBinding> loadControls(const IniOptions& options);
