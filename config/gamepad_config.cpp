/*
 * Reads the GAMEPAD section into the controller's bindings and the problems met on the way, and
 * words those problems for the log. A Reader makes one pass. It reads the enabled switch first,
 * which alone can end the reading, then holdBack, then every line of the section in file order.
 * Each control line binds a button or an action, MENU and BLIPS take a chord of one or two inputs,
 * and KEEP lines list actions to let through. Each problem is logged as it is reported. messageOf
 * adds a nearest-name suggestion for a misspelt input, and describeController sums up the result.
 */
#include "config/gamepad_config.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string_view>

#include <spdlog/spdlog.h>

#include "config/ini_lines.h"
#include "config/ini_scan.h"
#include "config/nearest_name.h"
#include "config/settings_sections.h"
#include "config/trailing_comment.h"
#include "host/game_hash.h"
#include "input/game_controls.h"
#include "input/pad_buttons.h"
#include "log/log_text.h"

namespace {

constexpr const char* kEnabled = "enabled";
constexpr const char* kHoldBack = "holdBack";
// KEEP lines take only an action name, never a button, and they count only while holdBack holds
// everything back.
constexpr const char* kKeptAction = "KEEP";
// The holdBack value that holds back every action but the KEEP ones.
constexpr std::string_view kAllButKept = "all";
// Between the two halves of a chord: "held + pressed".
constexpr char kChordJoin = '+';
// The two switches are read by name before the lines, and readLine skips their lines so they are
// not reported as unknown keys.
constexpr std::array kSwitches{kEnabled, kHoldBack};
// What players write for a switch, in any letter case.
constexpr std::array<std::string_view, 4> kOnWords{"1", "true", "yes", "on"};
constexpr std::array<std::string_view, 4> kOffWords{"0", "false", "no", "off"};

// The control a key names, whatever its letter case.
std::optional<Control> controlOfKey(std::string_view key) {
    // Matched in any letter case, so menu and MENU name the same control.
    for (const auto& member : members<Control>()) {
        if (sameIniName(key, member.name)) {
            return member.value;
        }
    }
    return std::nullopt;
}

// Only these two controls take a chord; every other control binds a single input.
bool isChordControl(Control control) { return control == Control::MENU || control == Control::BLIPS; }

bool isOneOf(std::string_view value, std::span<const std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view word) { return sameIniName(value, word); });
}

bool isSwitch(std::string_view value) { return isOneOf(value, kOnWords) || isOneOf(value, kOffWords); }

// An on word such as 1 is no holdBack value, so holdBack=1 is reported as invalid and reads as
// all.
bool isHoldBack(std::string_view value) { return sameIniName(value, kAllButKept) || isOneOf(value, kOffWords); }

// What a value names: a button or an action, or for a KEEP line an action alone.
bool namesInput(std::string_view text, bool actionOnly) {
    const std::string_view name = trimIniBlanks(text);
    // Blanks around the name are trimmed, so the halves of "DPAD_UP + A" are read as DPAD_UP and
    // A.
    return isPadActionName(name) || (!actionOnly && padButtonNamed(name) != nullptr);
}

// Whether `value` names an input, or with `chord` a chord of one or two.
bool namesInputs(std::string_view value, bool chord, bool actionOnly) {
    // Only the first plus splits the value. For a control that takes no chord, a plus stays part
    // of the name.
    const size_t join = chord ? value.find(kChordJoin) : std::string_view::npos;
    if (join == std::string_view::npos) {
        return namesInput(value, actionOnly);
    }
    return namesInput(value.substr(0, join), actionOnly) && namesInput(value.substr(join + 1), actionOnly);
}

// Upper-cases ASCII letters only, for the game-control lookup; every other byte passes through
// unchanged.
std::string upperAscii(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

class Reader {
public:
    explicit Reader(const CSimpleIniA& settings) : settings_(settings) {}

    // Rvalue-qualified: the reading is moved out, so a Reader serves one read. With enabled off or
    // missing, the reading comes back before any other key is looked at, holding at most the
    // enabled switch's problem.
    GamepadReading read() && {
        if (!switchOn(kEnabled)) {
            return std::move(reading_);
        }
        PadBindings pad;
        // holdBack is read before the lines because each KEEP line needs it to decide whether it
        // counts.
        pad.holdBack = holdsBack();
        // Letter case does not matter here, and every line counts, whatever
        // the spelling of its key.
        for (const IniLine& line : sectionLines(settings_, kGamepad)) {
            readLine(line, pad);
        }
        // A chord that has lines in the section but is still unbound after all of them is listed
        // as unusable. A chord with no line is not listed.
        const std::array chords{std::pair{Control::MENU, &pad.menu}, std::pair{Control::BLIPS, &pad.blips}};
        for (const auto& [control, chord] : chords) {
            if (std::ranges::find(chordLines_, control) != chordLines_.end() && !chord->bound()) {
                reading_.unusableChords.push_back(control);
            }
        }
        reading_.pad = std::move(pad);
        return std::move(reading_);
    }

private:
    void report(GamepadProblem problem) {
        if (isWarning(problem.kind)) {
            spdlog::warn("{}", messageOf(problem));
        } else {
            spdlog::error("{}", messageOf(problem));
        }
        reading_.problems.push_back(std::move(problem));
    }

    // A switch that is off when it is missing or has no value of a switch.
    bool switchOn(const char* key) {
        // A missing switch reports nothing, so a file without enabled leaves the controller off
        // silently.
        const char* value = settings_.GetValue(kGamepad, key, nullptr);
        if (value == nullptr) {
            return false;
        }
        const std::string_view read = readable(key, value, isSwitch);
        if (!isSwitch(read)) {
            report({GamepadProblem::Kind::InvalidSwitch, key, value});
            return false;
        }
        return isOneOf(read, kOnWords);
    }

    // `value` as written, or without a comment after it when only that reads
    // as `valid`, with a warning.
    template <class Valid>
    std::string_view readable(const char* key, std::string_view value, Valid valid) {
        if (valid(value)) {
            return value;
        }
        // When the value is still invalid without its comment, the original comes back, so the
        // caller reports it as written with no comment warning.
        const std::optional<std::string_view> before = withoutTrailingComment(value);
        if (!before || !valid(*before)) {
            return value;
        }
        report({GamepadProblem::Kind::CommentAfterValue, key, std::string(value)});
        return *before;
    }

    // holdBack: all (also when missing, or after an error) or nothing.
    bool holdsBack() {
        const char* written = settings_.GetValue(kGamepad, kHoldBack, nullptr);
        if (written == nullptr) {
            return true;
        }
        const std::string_view value = readable(kHoldBack, written, isHoldBack);
        if (!isHoldBack(value)) {
            report({GamepadProblem::Kind::InvalidHoldBack, kHoldBack, written});
            return true;
        }
        // An off word makes this false: nothing is held back, and KEEP lines are dropped.
        return sameIniName(value, kAllButKept);
    }

    // The action `text` names, read for `use` when it is a button; none after
    // reporting it under `key`. Without a use, only an action name will do.
    std::optional<PadAction> action(const char* key, std::string_view text, std::optional<ButtonUse> use) {
        const std::string name(trimIniBlanks(text));
        if (isPadActionName(name)) {
            // An action name the game lacks still binds, to the hash of the name as written, with
            // only a warning.
            if (gameControlNamed(upperAscii(name)) == nullptr) {
                report({GamepadProblem::Kind::NotAGameAction, key, name});
            }
            return gameHash(name);
        }
        // Buttons are tried only when there is a use, so a KEEP line naming a button falls through
        // to UnknownAction. A button with no action for the use falls through as well.
        if (const PadButton* button = use ? padButtonNamed(name) : nullptr) {
            if (const std::optional<PadAction> read = buttonAction(*button, *use)) {
                return read;
            }
        }
        report({GamepadProblem::Kind::UnknownAction, key, name});
        return std::nullopt;
    }

    void readChord(const char* key, std::string_view value, PadChord& chord) {
        const size_t join = value.find(kChordJoin);
        // The pressed half is the part after the first plus, or the whole value for a one-input
        // chord. It is read first, so its problems are logged first.
        const std::string_view pressed = join == std::string_view::npos ? value : value.substr(join + 1);
        const std::optional<PadAction> press = action(key, pressed, ButtonUse::Chord);
        // A zero hold stands for no held half, which chordName also reads as a one-input chord.
        std::optional<PadAction> hold = PadAction{0};
        if (join != std::string_view::npos) {
            hold = action(key, value.substr(0, join), ButtonUse::Chord);
        }
        // The chord is replaced only when both halves read, so a failed line leaves whatever an
        // earlier line of the same control set.
        if (press && hold) {
            chord = {*hold, *press};
        }
    }

    void readLine(const IniLine& line, PadBindings& pad) {
        if (std::ranges::any_of(kSwitches, [&](const char* known) { return sameIniName(line.key, known); })) {
            return;
        }
        const std::optional<Control> control = controlOfKey(line.key);
        const bool keptLine = sameIniName(line.key, kKeptAction);
        if (!control && !keptLine) {
            report({GamepadProblem::Kind::UnknownKey, line.key, line.value});
            return;
        }
        const bool chord = control && isChordControl(*control);
        const std::string_view value = readable(
            line.key, line.value, [&](std::string_view text) { return namesInputs(text, chord, keptLine); });
        if (chord) {
            // Recorded before the chord is read, so read() can tell a chord whose lines all failed
            // from one with no line at all.
            chordLines_.push_back(*control);
            readChord(line.key, value, *control == Control::MENU ? pad.menu : pad.blips);
            return;
        }
        if (control) {
            // Each line of a control adds one binding, so two lines for the same control bind two
            // inputs.
            if (const std::optional<PadAction> read = action(line.key, value, ButtonUse::MenuControl)) {
                pad.bindings.push_back({*control, *read});
            }
            return;
        }
        // KEEP values are still read and reported when holdBack is off, even though nothing is
        // kept then.
        const std::optional<PadAction> kept = action(line.key, value, std::nullopt);
        // holdBack=0 holds nothing back, so there is nothing to keep.
        if (kept && pad.holdBack) {
            pad.kept.push_back(*kept);
        }
    }

    const CSimpleIniA& settings_;
    GamepadReading reading_;
    std::vector<Control> chordLines_;  // the chords the section has lines for
};

std::string validKeys() {
    // The three fixed keys come first, then each control name as members<Control> lists them.
    std::string names = "enabled, holdBack, KEEP";
    for (const auto& member : members<Control>()) {
        names += ", ";
        names += member.name;
    }
    return names;
}

// A button's name, or an action's where it is on no button.
std::string inputName(PadAction action) {
    const PadButton* button = buttonOfAction(action);
    return button != nullptr ? std::string(button->name) : gameActionName(action);
}

std::string chordName(const PadChord& chord) {
    // A hold on DPAD_UP with a press on A reads "DPAD_UP + A"; a zero hold gives just the pressed
    // input's name.
    return chord.hold == 0 ? inputName(chord.press) : inputName(chord.hold) + " + " + inputName(chord.press);
}

// The names of `items`, to look the nearest one up.
template <class Items, class Name>
std::vector<std::string_view> namesOf(const Items& items, Name name) {
    std::vector<std::string_view> names;
    for (const auto& item : items) {
        names.push_back(std::invoke(name, item));
    }
    return names;
}

// The nearest action to a name that starts as one does, else the nearest button; none for no name.
std::optional<std::string_view> nearestInput(std::string_view name) {
    // Built once, on the first call, from the pad's button table.
    static const std::vector<std::string_view> buttons = namesOf(padButtons(), &PadButton::name);
    constexpr std::string_view kActionPrefix = "INPUT_";
    if (name.empty()) {
        return std::nullopt;
    }
    // The INPUT_ prefix is compared in any letter case, so input_look is matched against the
    // action names, not the buttons.
    if (name.size() >= kActionPrefix.size() && sameIniName(name.substr(0, kActionPrefix.size()), kActionPrefix)) {
        return nearestGameAction(name);
    }
    return nearestName(name, buttons);
}

}  // namespace

// Only these two kinds are warnings, because a binding is made despite them; every other kind is
// logged as an error.
bool isWarning(GamepadProblem::Kind kind) {
    return kind == GamepadProblem::Kind::CommentAfterValue || kind == GamepadProblem::Kind::NotAGameAction;
}

std::optional<std::string_view> nearestGameAction(std::string_view name) {
    static const std::vector<std::string_view> names = namesOf(gameControls(), &GameControl::name);
    return nearestName(name, names);
}

std::string messageOf(const GamepadProblem& problem) {
    switch (problem.kind) {
        case GamepadProblem::Kind::UnknownKey:
            return fmt::format("Unknown key {} in the GAMEPAD section of the ini file. Valid keys are: {}", cutForLog(problem.key),
                               validKeys());
        case GamepadProblem::Kind::UnknownAction: {
            const std::optional<std::string_view> meant = nearestInput(problem.value);
            // A KEEP line's message asks for an action alone, matching action(), which takes no
            // button there.
            const bool keptLine = sameIniName(problem.key, kKeptAction);
            return fmt::format("Invalid controller {} in ini for key \"{}\": \"{}\". {}Use {}",
                               keptLine ? "action" : "button or action", cutForLog(problem.key),
                               cutForLog(problem.value), meant ? fmt::format("Did you mean {}? ", *meant) : "",
                               keptLine ? "an action name such as INPUT_LOOK_LR"
                                        : "a button name such as A or DPAD_UP, or an action name such as "
                                          "INPUT_GAME_MENU_ACCEPT");
        }
        case GamepadProblem::Kind::InvalidSwitch:
            return fmt::format("Invalid value in ini for key \"{}\" in the GAMEPAD section: \"{}\". Use 1 or 0",
                               cutForLog(problem.key), cutForLog(problem.value));
        case GamepadProblem::Kind::InvalidHoldBack:
            return fmt::format("Invalid value in ini for key \"{}\" in the GAMEPAD section: \"{}\". Use all or 0",
                               cutForLog(problem.key), cutForLog(problem.value));
        case GamepadProblem::Kind::CommentAfterValue:
            return commentMessage(kGamepad, problem.key, problem.value);
        case GamepadProblem::Kind::NotAGameAction: {
            // Suggests the nearest of the game's own action names; without one, it asks for a
            // spelling check.
            const std::optional<std::string_view> meant = nearestGameAction(problem.value);
            return fmt::format("Controller action \"{}\" of key \"{}\" in the GAMEPAD section is not one of the "
                               "game's actions, so it never fires. {}",
                               cutForLog(problem.value), cutForLog(problem.key),
                               meant ? fmt::format("Did you mean {}?", *meant)
                                     : std::string("Check its spelling against the game's action names"));
        }
    }
    // Reached only for a kind outside the enumeration.
    return {};
}

// The Reader is a temporary, so its rvalue read() can move the reading out.
GamepadReading readGamepad(const CSimpleIniA& settings) { return Reader(settings).read(); }

std::string describeController(const PadBindings& pad) {
    std::string text = "Controller on: ";
    // The menu chord is always mentioned, and the blips chord only when bound, e.g. "Controller
    // on: DPAD_UP + A opens the menu; UNDO A".
    text += pad.menu.bound() ? chordName(pad.menu) + " opens the menu" : "no chord opens the menu";
    if (pad.blips.bound()) {
        text += ", " + chordName(pad.blips) + " switches the blips off and on";
    }
    for (size_t i = 0; i < pad.bindings.size(); ++i) {
        // The first binding follows a semicolon and the rest follow commas.
        text += i == 0 ? "; " : ", ";
        text += nameOf<Control>(toValue(pad.bindings[i].control));
        text += " " + inputName(pad.bindings[i].action);
    }
    return text;
}
