#include "checker/controls_check.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "config/silent_log.h"
#include "config/controls_config.h"

namespace {

constexpr const char* kControls = "CONTROLS";

std::string fixFor(const ControlsProblem& problem) {
    if (problem.kind == ControlsProblem::Kind::UnknownControl) {
        return "Use one of these names, in upper case, with CTRL_, ALT_ or SHIFT_ in front if a modifier must be held.";
    }
    return "Write a virtual-key code from 1 to 255, in decimal (120) or hexadecimal (0x78), with nothing after it; "
           "comments go on a line of their own.";
}

// Where each problem of the loader stands. The document merges a name's lines
// whatever their letter case, so an unknown name fails them all alike and is
// named once: on its first line. A bad value stands on the next line of its
// key with that value that no earlier problem took.
class ProblemLines {
public:
    explicit ProblemLines(const std::vector<const IniEntryLine*>& entries) {
        for (const IniEntryLine* entry : entries) {
            std::string key = iniNameKey(entry->key);
            firstLines_.try_emplace(key, entry->line);
            byValue_[{std::move(key), entry->value}].push_back(entry->line);
        }
    }

    // The line of `problem`, 0 when none is left for it.
    int take(const ControlsProblem& problem) {
        std::string key = iniNameKey(problem.key);
        if (problem.kind == ControlsProblem::Kind::UnknownControl) {
            const auto first = firstLines_.find(key);
            return first == firstLines_.end() ? 0 : first->second;
        }
        const auto lines = byValue_.find({std::move(key), problem.value});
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
};

constexpr std::array kControlUses{
    ControlUse{Control::SELECT, Severity::Warning, "filters cannot be changed", "SELECT=0x0D (Enter)"},
    ControlUse{Control::CANCEL, Severity::Warning, "closing a menu needs LEFT or MENU", "CANCEL=0x08 (Backspace)"},
    ControlUse{Control::UP, Severity::Warning, "the selection cannot move up", "UP=0x26 (Up arrow)"},
    ControlUse{Control::DOWN, Severity::Warning, "the selection cannot move down", "DOWN=0x28 (Down arrow)"},
    ControlUse{Control::LEFT, Severity::Warning, "going back needs CANCEL or MENU", "LEFT=0x25 (Left arrow)"},
    ControlUse{Control::RIGHT, Severity::Warning, "sub-menus cannot be opened", "RIGHT=0x27 (Right arrow)"},
    ControlUse{Control::MENU, Severity::Error, "the menu cannot be opened", "MENU=0x78 (F9)"},
};

void checkUnbound(const IniScan& scan, const std::vector<ControlBinding>& bindings, std::vector<Finding>& findings) {
    for (const ControlUse& use : kControlUses) {
        if (std::ranges::any_of(bindings,
                                [&use](const ControlBinding& binding) { return binding.control == use.control; })) {
            continue;
        }
        findings.push_back({use.severity, sectionLine(scan, kControls),
                            fmt::format("{} has no key, so {}", nameOf<Control>(toValue(use.control)), use.without),
                            fmt::format("Add a line such as {} to [CONTROLS].", use.key)});
    }
}

}  // namespace

std::vector<Finding> checkControls(const CSimpleIniA& document, const IniScan& scan) {
    ControlsReading reading;
    try {
        // The problems come back as findings; the loader's log lines would only repeat them.
        const SilentLog silent;
        reading = readControls(document);
    } catch (const ControlsUnreadable& error) {
        return {{Severity::Error, sectionLine(scan, kControls), error.logged(),
                 "Brushwatch stops at start-up: add a [CONTROLS] section with at least MENU=0x78 (F9)."}};
    }
    std::vector<Finding> findings;
    ProblemLines lines(entriesOf(scan, kControls));
    for (const ControlsProblem& problem : reading.problems) {
        findings.push_back({Severity::Error, lines.take(problem), messageOf(problem), fixFor(problem)});
    }
    checkUnbound(scan, reading.bindings, findings);
    return findings;
}
