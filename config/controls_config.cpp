#include "config/controls_config.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "files/ini_integer.h"
#include "config/ini_lines.h"
#include "config/settings_sections.h"
#include "config/trailing_comment.h"
#include "input/game_controls.h"
#include "input/key_names.h"
#include "log/log_text.h"

namespace {

constexpr int64_t kLowestKeyCode = 1;
constexpr int64_t kHighestKeyCode = 255;
// What a value that is not a number reads as, and is reported as.
constexpr int64_t kNotAKeyCode = -1;
// The controls whose keys reach the game as well, since nothing holds the
// keyboard back for them: MENU and BLIPS act while the menu is closed, and
// UNDO's key goes through to the game when no controller holds its input
// back. Bound to a key the game uses in play, a press does both.
constexpr std::array kControlsWhileMenuClosed{Control::MENU, Control::UNDO, Control::BLIPS};

// A key name taken apart: the modifiers its prefixes ask for and the control name left over.
struct KeyName {
    std::string_view control;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

KeyName splitPrefixes(std::string_view name) {
    KeyName parsed{name};
    std::string_view& rest = parsed.control;
    for (;;) {
        if (rest.starts_with("CTRL_")) {
            spdlog::trace("Control prefix in {}", cutForLog(rest));
            parsed.ctrl = true;
            rest.remove_prefix(5);
        } else if (rest.starts_with("ALT_")) {
            spdlog::trace("Alt prefix in {}", cutForLog(rest));
            parsed.alt = true;
            rest.remove_prefix(4);
        } else if (rest.starts_with("SHIFT_")) {
            spdlog::trace("Shift prefix in {}", cutForLog(rest));
            parsed.shift = true;
            rest.remove_prefix(6);
        } else {
            return parsed;
        }
    }
}

std::string controlNames() {
    std::string names;
    for (const auto& member : members<Control>()) {
        if (!names.empty()) {
            names += ", ";
        }
        names += member.name;
    }
    return names;
}

bool isKeyCode(int64_t number) { return number >= kLowestKeyCode && number <= kHighestKeyCode; }

// The number before a comment after `value` ("0x78 ; F9"); kNotAKeyCode when there is none.
int64_t keyCodeBeforeComment(std::string_view value) {
    const std::optional<std::string_view> before = withoutTrailingComment(value);
    return before ? parseIniInteger(std::string(*before).c_str(), kNotAKeyCode) : kNotAKeyCode;
}

ControlsUnreadable unreadable(std::string logged, const char* what) {
    spdlog::critical("{}", logged);
    return ControlsUnreadable(std::move(logged), what);
}

// Every line of `key` whatever its letter case, in file order.
std::vector<IniLine> linesOf(const CSimpleIniA& settings, const char* key) {
    std::vector<IniLine> lines = linesOfKey(settings, kControls, key);
    if (lines.empty()) {
        throw unreadable(
            fmt::format("Unable to retrieve items of key {} in section {} of the general ini", cutForLog(key), kControls),
            "Unable to read values from ini");
    }
    return lines;
}

// The spellings of `lines`' key, in the order they first occur.
std::vector<std::string_view> spellings(const std::vector<IniLine>& lines) {
    std::vector<std::string_view> found;
    for (const IniLine& line : lines) {
        if (std::ranges::find(found, line.key) == found.end()) {
            found.push_back(line.key);
        }
    }
    return found;
}

bool boundDespiteProblem(ControlsProblem::Kind kind) {
    return kind != ControlsProblem::Kind::UnknownControl && kind != ControlsProblem::Kind::InvalidKeyValue;
}

void report(ControlsReading& reading, ControlsProblem problem) {
    if (boundDespiteProblem(problem.kind)) {
        spdlog::warn("{}", messageOf(problem));
    } else {
        spdlog::error("{}", messageOf(problem));
    }
    reading.problems.push_back(std::move(problem));
}

// The warnings for a binding that works but most likely not as meant.
void reportDoubtfulBinding(ControlsReading& reading, Control control, std::string_view name, const IniLine& line,
                           int64_t keyCode) {
    if (hexKeyMeant(line.value)) {
        report(reading, {ControlsProblem::Kind::DecimalReadsAsHex, std::string(name), line.value, keyCode});
    }
    if (std::ranges::find(kControlsWhileMenuClosed, control) != kControlsWhileMenuClosed.end() &&
        !ordinaryActionsOnKey(static_cast<uint32_t>(keyCode)).empty()) {
        report(reading, {ControlsProblem::Kind::KeyOfTheGame, std::string(name), line.value, keyCode});
    }
}

}  // namespace

std::optional<Control> controlNamed(std::string_view key) { return fromName<Control>(splitPrefixes(key).control); }

std::string hexReadingText(int64_t keyCode, uint32_t meant) {
    return fmt::format("{} is {}; {} is 0x{:02X}", keyCode, describeKey(static_cast<uint32_t>(keyCode)), keyName(meant),
                       meant);
}

std::string messageOf(const ControlsProblem& problem) {
    switch (problem.kind) {
        case ControlsProblem::Kind::UnknownControl:
            return fmt::format("Unkown control instruction in ini file: {}. Valid values are: {}",
                               cutForLog(problem.key), controlNames());
        case ControlsProblem::Kind::InvalidKeyValue:
            return fmt::format("Invalid Key value in ini for key \"{}\": {}", cutForLog(problem.key), problem.keyCode);
        case ControlsProblem::Kind::CommentAfterKeyCode:
            return commentMessage(kControls, problem.key, problem.value);
        case ControlsProblem::Kind::DecimalReadsAsHex: {
            const uint32_t meant = hexKeyMeant(problem.value).value_or(0);
            return fmt::format("Key code {} of key \"{}\" in the {} section: {}. Write {}=0x{:02X} if {} was meant",
                               cutForLog(problem.value), cutForLog(problem.key), kControls,
                               hexReadingText(problem.keyCode, meant), cutForLog(problem.key), meant, keyName(meant));
        }
        case ControlsProblem::Kind::KeyOfTheGame:
            return fmt::format("Key {} of key \"{}\" in the {} section is also the game's key for {} while you play, "
                               "so a press of it acts in the game too",
                               describeKey(static_cast<uint32_t>(problem.keyCode)), cutForLog(problem.key), kControls,
                               actionNames(ordinaryActionsOnKey(static_cast<uint32_t>(problem.keyCode))));
    }
    return {};
}

ControlsReading readControls(const CSimpleIniA& settings) {
    // The document keeps its keys sorted case-insensitively, one entry per
    // name whatever its letter case.
    CSimpleIniA::TNamesDepend keys;
    if (!settings.GetAllKeys(kControls, keys)) {
        throw unreadable(fmt::format("{} section missing in general ini", kControls), "Controls Section missing in ini");
    }
    ControlsReading reading;
    for (const CSimpleIniA::Entry& key : keys) {
        const std::vector<IniLine> lines = linesOf(settings, key.pItem);
        // Control names are case-sensitive, so each spelling is a name of its
        // own: a wrong one must not take the lines of the right one with it.
        for (const std::string_view name : spellings(lines)) {
            const KeyName parsed = splitPrefixes(name);
            const std::optional<Control> control = fromName<Control>(parsed.control);
            if (!control) {
                report(reading, {ControlsProblem::Kind::UnknownControl, std::string(name), {}, kNotAKeyCode});
                continue;
            }
            for (const IniLine& line : lines) {
                if (line.key != name) {
                    continue;
                }
                const int64_t asWritten = parseIniInteger(line.value, kNotAKeyCode);
                const int64_t keyCode = isKeyCode(asWritten) ? asWritten : keyCodeBeforeComment(line.value);
                if (!isKeyCode(keyCode)) {
                    report(reading, {ControlsProblem::Kind::InvalidKeyValue, std::string(name), line.value, asWritten});
                    continue;
                }
                if (keyCode != asWritten) {
                    report(reading, {ControlsProblem::Kind::CommentAfterKeyCode, std::string(name), line.value, keyCode});
                }
                reportDoubtfulBinding(reading, *control, name, line, keyCode);
                reading.bindings.push_back(
                    {*control, static_cast<int32_t>(keyCode), parsed.ctrl, parsed.alt, parsed.shift});
                reading.lines.push_back({std::string(name), line.value});
            }
        }
    }
    return reading;
}
