#include "checker/controls_check.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "config/silent_log.h"
#include "config/controls_config.h"
#include "config/gamepad_config.h"
#include "input/game_controls.h"
#include "input/key_names.h"
#include "config/nearest_name.h"
#include "config/settings_names.h"

namespace {


constexpr const char* kKeyCodeFix =
    "Write a virtual-key code from 1 to 255, in decimal (120) or hexadecimal (0x78), with nothing after it; comments "
    "go on a line of their own.";

// A control name as a player may have meant it: its prefixes in upper case
// and the nearest control name after them.
std::optional<std::string> meantKey(std::string_view key) {
    std::string prefixes;
    for (bool found = true; found;) {
        found = false;
        for (const std::string_view prefix : {"CTRL_", "ALT_", "SHIFT_"}) {
            if (key.size() > prefix.size() && sameIniName(key.substr(0, prefix.size()), prefix)) {
                prefixes += prefix;
                key.remove_prefix(prefix.size());
                found = true;
            }
        }
    }
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const auto& member : members<Control>()) {
            all.emplace_back(member.name);
        }
        return all;
    }();
    const std::optional<std::string_view> control = nearestName(key, names);
    return control ? std::optional(prefixes + std::string(*control)) : std::nullopt;
}

Finding unknownControlFinding(const ControlsProblem& problem, int line) {
    const std::optional<std::string> meant = meantKey(problem.key);
    return {Severity::Error, line,
            fmt::format("{} is not the name of a control, so the line binds no key{}", problem.key,
                        meant ? fmt::format(" (did you mean {}?)", *meant) : ""),
            "The controls are SELECT, CANCEL, UP, DOWN, LEFT, RIGHT, MENU, UNDO and BLIPS, in upper case, with "
            "CTRL_, ALT_ or SHIFT_ in front if a modifier must be held."};
}

Finding keyValueFinding(const ControlsProblem& problem, int line) {
    const std::string problemText =
        problem.keyCode == -1
            ? fmt::format("\"{}\" is not a key code, so this line gives {} no key", problem.value, problem.key)
            : fmt::format("{} is not a key code from 1 to 255, so this line gives {} no key", problem.keyCode,
                          problem.key);
    // A code copied from a table of hexadecimal codes without its 0x ("7B").
    if (const std::optional<uint32_t> hex = problem.keyCode == -1 ? readAsHex(problem.value) : std::nullopt) {
        return {Severity::Error, line, problemText,
                fmt::format("Write {}=0x{:02X} for {}: a hexadecimal code needs 0x in front.", problem.key, *hex,
                            keyName(*hex))};
    }
    return {Severity::Error, line, problemText, kKeyCodeFix};
}

// Where each line the loader read stands. The loader reads each spelling of a
// key as a name of its own, so an unknown spelling fails all its lines alike
// and is named once: on its first line. A value stands on the next line of its
// spelling with that value that nothing earlier took.
class EntryLines {
public:
    explicit EntryLines(const std::vector<const IniEntryLine*>& entries) {
        for (const IniEntryLine* entry : entries) {
            firstLines_.try_emplace(entry->key, entry->line);
            byValue_[{entry->key, entry->value}].push_back(entry->line);
        }
    }

    // The first line spelling `key` so, 0 when it has none.
    int first(const std::string& key) const {
        const auto found = firstLines_.find(key);
        return found == firstLines_.end() ? 0 : found->second;
    }

    // The next line spelling `key` so with `value`, 0 when none is left.
    int take(const std::string& key, const std::string& value) {
        const auto lines = byValue_.find({key, value});
        if (lines == byValue_.end() || lines->second.empty()) {
            return 0;
        }
        const int line = lines->second.front();
        lines->second.pop_front();
        return line;
    }

private:
    std::map<std::string, int> firstLines_;
    std::map<std::pair<std::string, std::string>, std::deque<int>> byValue_;
};

struct ControlUse {
    Control control;
    Severity severity;    // of having no key
    const char* without;  // what the player cannot do without a key
    const char* key;      // a key to suggest
    bool optional = false;  // no finding when it has no key: settings may leave it out
};

constexpr std::array kControlUses{
    ControlUse{Control::SELECT, Severity::Warning, "filters cannot be changed", "SELECT=0x0D (Enter)"},
    ControlUse{Control::CANCEL, Severity::Warning, "closing a menu needs LEFT or MENU", "CANCEL=0x08 (Backspace)"},
    ControlUse{Control::UP, Severity::Warning, "the selection cannot move up", "UP=0x26 (Up arrow)"},
    ControlUse{Control::DOWN, Severity::Warning, "the selection cannot move down", "DOWN=0x28 (Down arrow)"},
    ControlUse{Control::LEFT, Severity::Warning, "going back needs CANCEL or MENU", "LEFT=0x25 (Left arrow)"},
    ControlUse{Control::RIGHT, Severity::Warning, "sub-menus cannot be opened", "RIGHT=0x27 (Right arrow)"},
    ControlUse{Control::MENU, Severity::Error, "the menu cannot be opened", "MENU=0x78 (F9)"},
    ControlUse{Control::UNDO, Severity::Note, "a change cannot be undone from the keyboard", "UNDO=0x23 (End)", true},
    ControlUse{Control::BLIPS, Severity::Note, "the blips cannot be switched off from the keyboard",
               "BLIPS=0x76 (F7)", true},
};

// MENU without a key while the controller's chord opens the menu.
constexpr ControlUse kMenuByChord{Control::MENU, Severity::Warning,
                                  "only the controller's MENU chord opens the menu", "MENU=0x78 (F9)"};

// What `control` is for; MENU's use is less when the controller's chord opens the menu too.
const ControlUse& useOf(Control control, bool menuChord) {
    if (control == Control::MENU && menuChord) {
        return kMenuByChord;
    }
    return *std::ranges::find(kControlUses, control, &ControlUse::control);
}

const char* nameOfControl(Control control) { return nameOf<Control>(toValue(control)); }

// What the controls check has learnt so far.
struct ControlsFindings {
    bool menuChord = false;      // the controller is on and its MENU chord opens the menu
    std::set<Control> bound;     // controls with at least one key
    std::set<Control> unboundSaid;  // controls whose lack of a key a finding on their own line tells
    std::vector<Finding> findings;
};

// A key name written where a code belongs ("MENU=F9"): the loader reads -1.
// Says which code was meant, and what the control lost when it was its only key.
Finding keyNameFinding(const ControlsProblem& problem, int line, uint32_t meant, ControlsFindings& found) {
    std::string text = fmt::format("\"{}\" is a key name, but Brushwatch reads only key codes", problem.value);
    const std::optional<Control> control = controlNamed(problem.key);
    if (control && !found.bound.contains(*control) && found.unboundSaid.insert(*control).second) {
        text += fmt::format(", so {} has no key and {}", nameOfControl(*control),
                            useOf(*control, found.menuChord).without);
    }
    return {Severity::Error, line, std::move(text),
            fmt::format("Write {}=0x{:02X} for {}.", problem.key, meant, problem.value)};
}

// A key code with a comment after it: bound, but the player should know why it was read so.
Finding commentFinding(const ControlsProblem& problem, int line) {
    return {Severity::Warning, line,
            fmt::format("\"{}\" has a comment after the key code; Brushwatch reads {} as {} and ignores the rest",
                        problem.value, problem.key, describeKey(static_cast<uint32_t>(problem.keyCode))),
            "Put the comment on a line of its own, starting with ';'."};
}

// A decimal code copied from a table of hexadecimal codes: bound, to another key than meant.
Finding hexReadingFinding(const ControlsProblem& problem, int line) {
    const uint32_t meant = hexKeyMeant(problem.value).value_or(0);
    const auto keyCode = static_cast<uint32_t>(problem.keyCode);
    return {Severity::Warning, line,
            fmt::format("{}: a code without 0x is decimal, so {} is bound to {}",
                        hexReadingText(problem.keyCode, meant), problem.key, keyName(keyCode)),
            fmt::format("Write {}=0x{:02X} if you meant {}, or {}=0x{:02X} to keep {} without this warning.",
                        problem.key, meant, keyName(meant), problem.key, keyCode, keyName(keyCode))};
}

// A key that the game acts on in play, for a control that acts then too.
Finding gameKeyFinding(const ControlsProblem& problem, int line) {
    const auto keyCode = static_cast<uint32_t>(problem.keyCode);
    const std::optional<Control> control = controlNamed(problem.key);
    return {Severity::Warning, line,
            fmt::format("{} is also the game's key for {} while you play, so a press of it for {} acts in the game "
                        "too",
                        describeKey(keyCode), actionNames(ordinaryActionsOnKey(keyCode)), problem.key),
            fmt::format("Bind {} to a key that the game leaves alone{}.", problem.key,
                        control ? fmt::format(", such as the shipped {}", useOf(*control, false).key) : "")};
}

void checkProblems(const ControlsReading& reading, EntryLines& lines, ControlsFindings& found) {
    // A line bound despite its problem is a binding too, whose line the
    // shared-keys check takes; each such kind finds its lines on its own.
    EntryLines commentLines = lines;
    EntryLines hexLines = lines;
    EntryLines gameKeyLines = lines;
    for (const ControlsProblem& problem : reading.problems) {
        if (problem.kind == ControlsProblem::Kind::UnknownControl) {
            found.findings.push_back(unknownControlFinding(problem, lines.first(problem.key)));
            continue;
        }
        if (problem.kind == ControlsProblem::Kind::CommentAfterKeyCode) {
            found.findings.push_back(commentFinding(problem, commentLines.take(problem.key, problem.value)));
            continue;
        }
        if (problem.kind == ControlsProblem::Kind::DecimalReadsAsHex) {
            found.findings.push_back(hexReadingFinding(problem, hexLines.take(problem.key, problem.value)));
            continue;
        }
        if (problem.kind == ControlsProblem::Kind::KeyOfTheGame) {
            found.findings.push_back(gameKeyFinding(problem, gameKeyLines.take(problem.key, problem.value)));
            continue;
        }
        const int line = lines.take(problem.key, problem.value);
        if (const std::optional<uint32_t> meant = keyCodeNamed(problem.value)) {
            found.findings.push_back(keyNameFinding(problem, line, *meant, found));
        } else {
            found.findings.push_back(keyValueFinding(problem, line));
        }
    }
}

// One binding where it stands, its modifiers as a set of bits.
struct BoundKey {
    Control control;
    unsigned modifiers;  // kCtrl | kAlt | kShift
    int line;
};
constexpr unsigned kCtrl = 1;
constexpr unsigned kAlt = 2;
constexpr unsigned kShift = 4;

std::string chordText(unsigned modifiers, int32_t keyCode) {
    std::string text;
    for (const auto& [bit, name] : {std::pair{kCtrl, "Ctrl+"}, std::pair{kAlt, "Alt+"}, std::pair{kShift, "Shift+"}}) {
        text += (modifiers & bit) != 0 ? name : "";
    }
    return text + describeKey(static_cast<uint32_t>(keyCode));
}

// A binding fires whatever other modifiers are held, so one press gives two
// controls when they share a key and the modifiers of one are among those of
// the other. The menu then acts on the first control only.
void checkSharedKeys(const ControlsReading& reading, EntryLines& lines, ControlsFindings& found) {
    std::map<int32_t, std::vector<BoundKey>> byKey;
    for (size_t i = 0; i < reading.bindings.size(); ++i) {
        const ControlBinding& binding = reading.bindings[i];
        const int line = lines.take(reading.lines[i].key, reading.lines[i].value);
        const unsigned modifiers = (binding.ctrl ? kCtrl : 0) | (binding.alt ? kAlt : 0) | (binding.shift ? kShift : 0);
        std::vector<BoundKey>& keys = byKey[binding.keyCode];
        // A repeated binding adds nothing: the first line of it is the one to name.
        if (std::ranges::none_of(keys, [&](const BoundKey& key) {
                return key.control == binding.control && key.modifiers == modifiers;
            })) {
            keys.push_back({binding.control, modifiers, line});
        }
    }
    for (const auto& [keyCode, keys] : byKey) {
        for (size_t j = 1; j < keys.size(); ++j) {
            for (size_t i = 0; i < j; ++i) {
                const auto [a, b] = std::minmax(keys[i], keys[j], [](const BoundKey& x, const BoundKey& y) {
                    return x.line < y.line;
                });
                const unsigned both = a.modifiers | b.modifiers;
                if (a.control == b.control || (both != a.modifiers && both != b.modifiers)) {
                    continue;
                }
                const auto [first, second] = std::minmax(a.control, b.control);
                // UNDO and BLIPS act beside the menu: one press then does both.
                const std::string outcome = second > Control::MENU
                                                ? std::string("so one press does both")
                                                : fmt::format("and an open menu acts on {} only", nameOfControl(first));
                found.findings.push_back(
                    {Severity::Error, b.line,
                     fmt::format("{} gives both {} (line {}) and {} (line {}), {}", chordText(both, keyCode),
                                 nameOfControl(a.control), a.line, nameOfControl(b.control), b.line, outcome),
                     fmt::format("Give {} a key of its own.", nameOfControl(second))});
            }
        }
    }
}

void checkUnbound(const IniScan& scan, const ControlsFindings& found, std::vector<Finding>& findings) {
    for (const ControlUse& listed : kControlUses) {
        const ControlUse& use = useOf(listed.control, found.menuChord);
        if (use.optional || found.bound.contains(use.control) || found.unboundSaid.contains(use.control)) {
            continue;
        }
        findings.push_back({use.severity, sectionLine(scan, kControls),
                            fmt::format("{} has no key, so {}", nameOfControl(use.control), use.without),
                            fmt::format("Add a line such as {} to [CONTROLS].", use.key)});
    }
}

// No CONTROLS section: most likely its header is misspelt, and then the
// finding stands on that header.
Finding missingControls(const IniScan& scan) {
    const std::vector<UnknownSettingsName> unknown = unknownSettingsNames(scan);
    const auto misspelt = std::ranges::find_if(unknown, [](const UnknownSettingsName& name) {
        return name.kind == UnknownSettingsName::Kind::Section && name.meant == kControls;
    });
    if (misspelt != unknown.end()) {
        return {Severity::Error, misspelt->line,
                fmt::format("[{}] is not [CONTROLS], so there is no CONTROLS section and Brushwatch stops at "
                            "start-up",
                            misspelt->name),
                "Write [CONTROLS] here."};
    }
    return {Severity::Error, 0, "there is no [CONTROLS] section, so Brushwatch stops at start-up",
            "Add a [CONTROLS] section with at least MENU=0x78 (F9)."};
}

}  // namespace

std::vector<Finding> checkControls(const CSimpleIniA& document, const IniScan& scan) {
    ControlsReading reading;
    try {
        // The problems come back as findings; the loader's log lines would only repeat them.
        const SilentLog silent;
        reading = readControls(document);
    } catch (const ControlsUnreadable&) {
        return {missingControls(scan)};
    }
    ControlsFindings found;
    {
        const SilentLog silent;
        const std::optional<PadBindings> pad = readGamepad(document).pad;
        found.menuChord = pad && pad->menu.bound();
    }
    for (const ControlBinding& binding : reading.bindings) {
        found.bound.insert(binding.control);
    }
    EntryLines lines(entriesOf(scan, kControls));
    checkProblems(reading, lines, found);
    checkSharedKeys(reading, lines, found);
    checkUnbound(scan, found, found.findings);
    return std::move(found.findings);
}
