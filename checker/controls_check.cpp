#include "checker/controls_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "checker/captured_log.h"
#include "config/controls_config.h"

namespace {

constexpr const char* kControls = "CONTROLS";

// What the loader made of some lines: its bindings and its messages.
struct LoaderVerdict {
    std::vector<ControlBinding> bindings;
    std::vector<std::string> messages;
    bool failed = false;  // it threw, as start-up would
};

LoaderVerdict runLoader(const CSimpleIniA& document) {
    LoaderVerdict verdict;
    const CapturedLog log(spdlog::level::err);
    try {
        verdict.bindings = readControls(document);
    } catch (const std::runtime_error& error) {
        verdict.failed = true;
        if (log.lines().empty()) {
            verdict.messages.emplace_back(error.what());
        }
    }
    for (const CapturedLine& line : log.lines()) {
        verdict.messages.push_back(line.text);
    }
    return verdict;
}

// The loader on `lines` alone, all under the key name `spelling`.
LoaderVerdict runLoaderOn(std::string_view spelling, const std::vector<const IniEntryLine*>& lines) {
    std::string text = fmt::format("[{}]\n", kControls);
    for (const IniEntryLine* line : lines) {
        text += fmt::format("{}={}\n", spelling, line->value);
    }
    CSimpleIniA document(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/true, /*a_bMultiLine=*/false);
    document.LoadData(text);
    return runLoader(document);
}

std::string fixFor(const std::string& message) {
    if (message.starts_with("Unkown control instruction")) {
        return "Use one of these names, in upper case, with CTRL_, ALT_ or SHIFT_ in front if a modifier must be held.";
    }
    return "Write a virtual-key code from 1 to 255, in decimal (120) or hexadecimal (0x78), with nothing after it; "
           "comments go on a line of their own.";
}

// The lines of one key name, letter case ignored, in file order; the document
// merges them under the spelling of the first.
std::vector<std::vector<const IniEntryLine*>> keysOf(const IniScan& scan) {
    std::vector<std::vector<const IniEntryLine*>> keys;
    for (const IniEntryLine* entry : entriesOf(scan, kControls)) {
        const auto same = std::ranges::find_if(
            keys, [entry](const auto& lines) { return sameIniName(lines.front()->key, entry->key); });
        if (same == keys.end()) {
            keys.push_back({entry});
        } else {
            same->push_back(entry);
        }
    }
    return keys;
}

// The loader's messages about one key, each on the line that alone gives it.
// A bad key name fails every line alike, but the loader names it once: then
// it goes on the first line.
std::vector<Finding> placeMessages(const std::vector<const IniEntryLine*>& lines, const LoaderVerdict& key) {
    const std::string& spelling = lines.front()->key;
    std::vector<Finding> findings;
    std::vector<std::string> messages;
    for (const IniEntryLine* line : lines) {
        for (std::string& message : runLoaderOn(spelling, {line}).messages) {
            findings.push_back({Severity::Error, line->line, message, fixFor(message)});
            messages.push_back(std::move(message));
        }
    }
    if (messages == key.messages) {
        return findings;
    }
    findings.clear();
    for (const std::string& message : key.messages) {
        findings.push_back({Severity::Error, lines.front()->line, message, fixFor(message)});
    }
    return findings;
}

// The whole section's messages on their lines; none placed when the keys
// alone do not add up to the whole section, for then a line could be wrong.
std::optional<std::vector<Finding>> placedMessages(const IniScan& scan, const LoaderVerdict& whole) {
    std::vector<Finding> findings;
    std::vector<std::string> messages;
    size_t bindings = 0;
    for (const auto& lines : keysOf(scan)) {
        const LoaderVerdict key = runLoaderOn(lines.front()->key, lines);
        bindings += key.bindings.size();
        messages.insert(messages.end(), key.messages.begin(), key.messages.end());
        std::ranges::move(placeMessages(lines, key), std::back_inserter(findings));
    }
    std::vector<std::string> expected = whole.messages;
    std::ranges::sort(expected);
    std::ranges::sort(messages);
    if (messages != expected || bindings != whole.bindings.size()) {
        return std::nullopt;
    }
    return findings;
}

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
    const LoaderVerdict whole = runLoader(document);
    if (whole.failed) {
        std::vector<Finding> findings;
        for (const std::string& message : whole.messages) {
            findings.push_back(
                {Severity::Error, sectionLine(scan, kControls), message,
                 "Brushwatch stops at start-up: add a [CONTROLS] section with at least MENU=0x78 (F9)."});
        }
        return findings;
    }
    std::vector<Finding> findings;
    if (auto placed = placedMessages(scan, whole)) {
        findings = std::move(*placed);
    } else {
        for (const std::string& message : whole.messages) {
            findings.push_back({Severity::Error, 0, message, fixFor(message)});
        }
    }
    checkUnbound(scan, whole.bindings, findings);
    return findings;
}
