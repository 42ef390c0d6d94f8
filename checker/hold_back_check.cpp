#include "checker/hold_back_check.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "config/controls_config.h"
#include "config/settings_sections.h"
#include "config/silent_log.h"
#include "input/game_controls.h"

namespace {

constexpr std::string_view kKeep = "KEEP";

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
    for (const auto& [chord, name] : {std::pair{pad.menu, "MENU"}, std::pair{pad.blips, "BLIPS"}}) {
        for (const PadAction action : {chord.hold, chord.press}) {
            if (action != 0) {
                addButtons(action, fmt::format("the {} chord ({})", name, gameActionName(action)));
            }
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
    for (const PadAction action : pad.kept) {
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

}  // namespace

std::vector<Finding> checkHoldBack(const PadBindings& pad, const CSimpleIniA& document, const IniScan& scan) {
    std::vector<Finding> findings;
    // With holdBack=0 the player lets the game see every press: nothing is kept, and nothing to check.
    if (pad.holdBack) {
        checkKept(pad, menuInputs(pad, document), scan, findings);
    }
    return findings;
}
