#include "config/gamepad_config.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include <spdlog/spdlog.h>

#include "config/ini_lines.h"
#include "config/ini_scan.h"
#include "config/nearest_name.h"
#include "config/settings_sections.h"
#include "config/trailing_comment.h"
#include "host/game_hash.h"
#include "input/game_controls.h"
#include "log/log_text.h"

namespace {

constexpr const char* kEnabled = "enabled";
constexpr const char* kHoldBack = "holdBack";
constexpr const char* kHeldBackAction = "HOLD_BACK";
constexpr const char* kKeptAction = "KEEP";
// The holdBack value that holds back every action but the KEEP ones.
constexpr std::string_view kAllButKept = "all";
// Between the two actions of the MENU chord: "held + pressed".
constexpr char kChordJoin = '+';
constexpr std::array kSwitches{kEnabled, kHoldBack};

// The control a key names, whatever its letter case.
std::optional<Control> controlOfKey(std::string_view key) {
    for (const auto& member : members<Control>()) {
        if (sameIniName(key, member.name)) {
            return member.value;
        }
    }
    return std::nullopt;
}

bool isSwitch(std::string_view value) { return value == "0" || value == "1"; }

bool isHoldBack(std::string_view value) { return isSwitch(value) || sameIniName(value, kAllButKept); }

// Whether `value` is an action name, or with `chord` a MENU chord of one or two.
bool namesActions(std::string_view value, bool chord) {
    const size_t join = chord ? value.find(kChordJoin) : std::string_view::npos;
    if (join == std::string_view::npos) {
        return isPadActionName(trimIniBlanks(value));
    }
    return isPadActionName(trimIniBlanks(value.substr(0, join))) &&
           isPadActionName(trimIniBlanks(value.substr(join + 1)));
}

// What holdBack asks for: the HOLD_BACK list (1, the setting of earlier
// versions, which is also what a file without the key meant), nothing (0), or
// every action but the KEEP list (all).
struct HoldBackSetting {
    HoldBack mode = HoldBack::Listed;
    const char* listKey = kHeldBackAction;  // the lines that give the list; null: none
};

class Reader {
public:
    explicit Reader(const CSimpleIniA& settings) : settings_(settings) {}

    GamepadReading read() && {
        if (!switchOn(kEnabled, false)) {
            return std::move(reading_);
        }
        PadBindings pad;
        const HoldBackSetting holdBack = holdBackSetting();
        pad.holdBack = holdBack.mode;
        // Letter case does not matter here, and every line counts, whatever
        // the spelling of its key.
        for (const IniLine& line : sectionLines(settings_, kGamepad)) {
            readLine(line, holdBack, pad);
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

    // A 0 or 1 setting; `fallback` when it is missing or has another value.
    bool switchOn(const char* key, bool fallback) {
        const char* value = settings_.GetValue(kGamepad, key, nullptr);
        if (value == nullptr) {
            return fallback;
        }
        const std::string_view read = readable(key, value, isSwitch);
        if (!isSwitch(read)) {
            report({GamepadProblem::Kind::InvalidSwitch, key, value});
            return fallback;
        }
        return read == "1";
    }

    // `value` as written, or without a comment after it when only that reads
    // as `valid`, with a warning.
    template <class Valid>
    std::string_view readable(const char* key, std::string_view value, Valid valid) {
        if (valid(value)) {
            return value;
        }
        const std::optional<std::string_view> before = withoutTrailingComment(value);
        if (!before || !valid(*before)) {
            return value;
        }
        report({GamepadProblem::Kind::CommentAfterValue, key, std::string(value)});
        return *before;
    }

    HoldBackSetting holdBackSetting() {
        const char* written = settings_.GetValue(kGamepad, kHoldBack, nullptr);
        if (written == nullptr) {
            return {};
        }
        const std::string_view value = readable(kHoldBack, written, isHoldBack);
        if (sameIniName(value, kAllButKept)) {
            return {HoldBack::AllButKept, kKeptAction};
        }
        if (value == "0") {
            return {HoldBack::Listed, nullptr};
        }
        if (value != "1") {
            report({GamepadProblem::Kind::InvalidHoldBack, kHoldBack, written});
        }
        return {};
    }

    // The action `text` names, or none after reporting it under `key`.
    std::optional<PadAction> action(const char* key, std::string_view text) {
        const std::string name(trimIniBlanks(text));
        if (!isPadActionName(name)) {
            report({GamepadProblem::Kind::UnknownAction, key, name});
            return std::nullopt;
        }
        if (gameControlNamed(name) == nullptr) {
            report({GamepadProblem::Kind::NotAGameAction, key, name});
        }
        return gameHash(name);
    }

    void readMenuChord(const char* key, std::string_view value, PadBindings& pad) {
        const size_t join = value.find(kChordJoin);
        const std::string_view pressed = join == std::string_view::npos ? value : value.substr(join + 1);
        const std::optional<PadAction> press = action(key, pressed);
        std::optional<PadAction> hold = PadAction{0};
        if (join != std::string_view::npos) {
            hold = action(key, value.substr(0, join));
        }
        if (press && hold) {
            pad.menuHold = *hold;
            pad.menuPress = *press;
        }
    }

    void readLine(const IniLine& line, const HoldBackSetting& holdBack, PadBindings& pad) {
        if (std::ranges::any_of(kSwitches, [&](const char* known) { return sameIniName(line.key, known); })) {
            return;
        }
        const std::optional<Control> control = controlOfKey(line.key);
        const bool listLine = sameIniName(line.key, kHeldBackAction) || sameIniName(line.key, kKeptAction);
        if (!control && !listLine) {
            report({GamepadProblem::Kind::UnknownKey, line.key, line.value});
            return;
        }
        const bool chord = control == Control::MENU;
        const std::string_view value =
            readable(line.key, line.value, [chord](std::string_view text) { return namesActions(text, chord); });
        if (chord) {
            readMenuChord(line.key, value, pad);
            return;
        }
        const std::optional<PadAction> read = action(line.key, value);
        if (read && control) {
            pad.bindings.push_back({*control, *read});
        } else if (read && holdBack.listKey != nullptr && sameIniName(line.key, holdBack.listKey)) {
            pad.holdBackList.push_back(*read);
        }
    }

    const CSimpleIniA& settings_;
    GamepadReading reading_;
};

std::string validKeys() {
    std::string names = "enabled, holdBack, KEEP, HOLD_BACK";
    for (const auto& member : members<Control>()) {
        names += ", ";
        names += member.name;
    }
    return names;
}

}  // namespace

bool isWarning(GamepadProblem::Kind kind) {
    return kind == GamepadProblem::Kind::CommentAfterValue || kind == GamepadProblem::Kind::NotAGameAction;
}

std::optional<std::string_view> nearestGameAction(std::string_view name) {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const GameControl& control : gameControls()) {
            all.push_back(control.name);
        }
        return all;
    }();
    return nearestName(name, names);
}

std::string messageOf(const GamepadProblem& problem) {
    switch (problem.kind) {
        case GamepadProblem::Kind::UnknownKey:
            return fmt::format("Unknown key {} in the GAMEPAD section of the ini file. Valid keys are: {}", cutForLog(problem.key),
                               validKeys());
        case GamepadProblem::Kind::UnknownAction:
            return fmt::format("Invalid controller action in ini for key \"{}\": \"{}\". Use an action name such as "
                               "INPUT_GAME_MENU_ACCEPT",
                               cutForLog(problem.key), cutForLog(problem.value));
        case GamepadProblem::Kind::InvalidSwitch:
            return fmt::format("Invalid value in ini for key \"{}\" in the GAMEPAD section: \"{}\". Use 1 or 0",
                               cutForLog(problem.key), cutForLog(problem.value));
        case GamepadProblem::Kind::InvalidHoldBack:
            return fmt::format("Invalid value in ini for key \"{}\" in the GAMEPAD section: \"{}\". Use all, 1 or 0",
                               cutForLog(problem.key), cutForLog(problem.value));
        case GamepadProblem::Kind::CommentAfterValue:
            return commentMessage(kGamepad, problem.key, problem.value);
        case GamepadProblem::Kind::NotAGameAction: {
            const std::optional<std::string_view> meant = nearestGameAction(problem.value);
            return fmt::format("Controller action \"{}\" of key \"{}\" in the GAMEPAD section is not one of the "
                               "game's actions, so it never fires. {}",
                               cutForLog(problem.value), cutForLog(problem.key),
                               meant ? fmt::format("Did you mean {}?", *meant)
                                     : std::string("Check its spelling against the game's action names"));
        }
    }
    return {};
}

GamepadReading readGamepad(const CSimpleIniA& settings) { return Reader(settings).read(); }
