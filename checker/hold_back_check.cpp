#include "checker/hold_back_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "config/controls_config.h"
#include "config/settings_sections.h"
#include "config/trailing_comment.h"
#include "config/silent_log.h"
#include "input/game_controls.h"

namespace {

constexpr std::string_view kKeep = "KEEP";
constexpr std::string_view kHoldBackList = "HOLD_BACK";
constexpr std::string_view kHoldBack = "holdBack";
// How many of the actions a hold-back leaves to the game a warning names.
constexpr size_t kExamples = 5;

// A button or key of the menu, and the action or control that the menu reads from it.
struct MenuInput {
    std::string_view button;  // the map's name of a controller input; empty for a key
    uint32_t keyCode = 0;     // a virtual-key code; 0 for a button
    std::string readAs;       // "SELECT (INPUT_GAME_MENU_ACCEPT)", "the MENU chord (INPUT_FRONTEND_RB)", "UP"
};

std::string controlName(Control control) { return nameOf<Control>(toValue(control)); }

// The buttons of the menu's actions, as the map binds them, and the keys of its key bindings.
std::vector<MenuInput> menuInputs(const PadBindings& pad, const CSimpleIniA& document) {
    std::vector<MenuInput> inputs;
    const auto addButtons = [&](PadAction action, const std::string& readAs) {
        if (const GameControl* control = gameControl(action)) {
            for (const std::string_view button : listItems(control->buttons)) {
                inputs.push_back({button, 0, readAs});
            }
        }
    };
    for (const PadBinding& binding : pad.bindings) {
        addButtons(binding.action,
                   fmt::format("{} ({})", controlName(binding.control), gameActionName(binding.action)));
    }
    for (const PadAction action : {pad.menuHold, pad.menuPress}) {
        if (action != 0) {
            addButtons(action, fmt::format("the MENU chord ({})", gameActionName(action)));
        }
    }
    try {
        const SilentLog quiet;
        for (const ControlBinding& binding : readControls(document).bindings) {
            inputs.push_back({{}, static_cast<uint32_t>(binding.keyCode), controlName(binding.control)});
        }
    } catch (const ControlsUnreadable&) {
        // The controls check reports it; there are no keys to compare.
    }
    return inputs;
}

// A button or key that the map binds an action to and the menu reads too.
struct SharedInput {
    std::string_view name;  // as the map names it ("Dpad_Up", "Enter")
    const MenuInput* menu;
};

// The first of the menu's inputs that the map also binds `control` to.
std::optional<SharedInput> sharedInput(const GameControl& control, const std::vector<MenuInput>& menu) {
    for (const MenuInput& input : menu) {
        if (!input.button.empty() && listHas(control.buttons, input.button)) {
            return SharedInput{input.button, &input};
        }
        for (const std::string_view key : listItems(control.keys)) {
            if (input.button.empty() && mapKeyCode(key) == input.keyCode) {
                return SharedInput{key, &input};
            }
        }
    }
    return std::nullopt;
}

// The line of the list entry `key`=`name`, else the section's header.
int listLine(const IniScan& scan, std::string_view key, std::string_view name) {
    const std::vector<const IniEntryLine*> entries = entriesOf(scan, kGamepad);
    const auto found = std::ranges::find_if(entries, [&](const IniEntryLine* entry) {
        return sameIniName(entry->key, key) && entry->value == name;
    });
    return found == entries.end() ? sectionLine(scan, kGamepad) : (*found)->line;
}

// Kept actions on the menu's own buttons and keys: while the menu is open the
// game acts on the press as well as the menu.
void checkKept(const PadBindings& pad, const std::vector<MenuInput>& menu, const IniScan& scan,
               std::vector<Finding>& findings) {
    for (const PadAction action : pad.holdBackList) {
        const GameControl* control = gameControl(action);
        if (control == nullptr || !inOrdinaryPlay(*control)) {
            continue;
        }
        const std::optional<SharedInput> shared = sharedInput(*control, menu);
        if (!shared) {
            continue;
        }
        findings.push_back({Severity::Warning, listLine(scan, kKeep, control->name),
                            fmt::format("KEEP={} keeps one of the menu's own buttons: the game binds it to {}, which "
                                        "the menu reads as {}, so a press of it acts in the game and in the menu",
                                        control->name, shared->name, shared->menu->readAs),
                            "Delete the line, or give the menu another button or key."});
    }
}

// The other actions of the menu's buttons and keys, which a hold-back of
// single actions leaves to the game: how many, and for each button or key the
// plainest of them (the shortest name), as examples.
struct LeftToTheGame {
    size_t count = 0;
    std::map<std::string_view, std::string_view> plainest;  // button or key -> action
};

LeftToTheGame leftToTheGame(const PadBindings& pad, const std::vector<MenuInput>& menu) {
    LeftToTheGame left;
    for (const GameControl& control : gameControls()) {
        if (!inOrdinaryPlay(control) || std::ranges::find(pad.holdBackList, control.hash) != pad.holdBackList.end()) {
            continue;
        }
        if (const std::optional<SharedInput> shared = sharedInput(control, menu)) {
            ++left.count;
            const auto [example, added] = left.plainest.try_emplace(shared->name, control.name);
            if (!added && control.name.size() < example->second.size()) {
                example->second = control.name;
            }
        }
    }
    return left;
}

void checkListed(const PadBindings& pad, const std::vector<MenuInput>& menu, const char* value, const IniScan& scan,
                 std::vector<Finding>& findings) {
    const LeftToTheGame left = leftToTheGame(pad, menu);
    if (left.count == 0) {
        return;
    }
    std::vector<std::string> examples;
    for (const auto& [input, action] : left.plainest) {
        examples.push_back(fmt::format("{} ({})", action, input));
    }
    examples.resize(std::min(examples.size(), kExamples));
    findings.push_back({Severity::Warning, listLine(scan, kHoldBack, value == nullptr ? "" : value),
                        fmt::format("holdBack holds back only the HOLD_BACK actions: while the menu is open the game "
                                    "still acts on {} other actions of the menu's buttons and keys, such as {}",
                                    left.count, fmt::join(examples, ", ")),
                        "Write holdBack=all, with KEEP lines for what the game may still do (look around, walk, ride, "
                        "steer, pause), as the shipped Brushwatch.ini does."});
}

// List lines of the kind that holdBack does not read.
void checkIdleLines(const PadBindings& pad, const IniScan& scan, std::vector<Finding>& findings) {
    const std::string_view idle = pad.holdBack == HoldBack::AllButKept ? kHoldBackList : kKeep;
    const char* reads = pad.holdBack == HoldBack::AllButKept ? "holdBack=all reads KEEP lines"
                                                             : "only holdBack=all reads KEEP lines";
    for (const IniEntryLine* entry : entriesOf(scan, kGamepad)) {
        if (sameIniName(entry->key, idle)) {
            findings.push_back({Severity::Warning, entry->line,
                                fmt::format("{} does nothing here: {}", entry->key, reads),
                                "Delete the line, or set holdBack to match the list."});
        }
    }
}

}  // namespace

std::vector<Finding> checkHoldBack(const PadBindings& pad, const CSimpleIniA& document, const IniScan& scan) {
    std::vector<Finding> findings;
    const char* holdBack = document.GetValue(kGamepad, std::string(kHoldBack).c_str(), nullptr);
    // Read as the plug-in reads it: "0 ; none" is 0 too.
    if (holdBack != nullptr && withoutTrailingComment(holdBack).value_or(holdBack) == "0") {
        return findings;  // the player lets the game see every press, whatever the lists say
    }
    const std::vector<MenuInput> menu = menuInputs(pad, document);
    if (pad.holdBack == HoldBack::AllButKept) {
        checkKept(pad, menu, scan, findings);
    } else {
        checkListed(pad, menu, holdBack, scan, findings);
    }
    checkIdleLines(pad, scan, findings);
    return findings;
}
