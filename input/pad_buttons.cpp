/*
 * Holds the fixed button table and maps between players' names, the control map's names and the
 * game's actions. padButtonNamed accepts any of a button's three spellings, ignoring ASCII case.
 * padButtonOfMap needs the map's exact spelling. buttonAction scans the whole control map and
 * ranks the candidates for one button. buttonOfAction goes the other way, through game_controls'
 * hash lookup and the action's button list.
 */
#include "input/pad_buttons.h"

#include <algorithm>
#include <array>

#include "input/game_controls.h"

namespace {

// BACK, not SELECT, for the map's Select: SELECT names a menu control.
constexpr std::array<PadButton, 20> kButtons{{
    {"A", "A", "CROSS"},
    {"B", "B", "CIRCLE"},
    {"X", "X", "SQUARE"},
    {"Y", "Y", "TRIANGLE"},
    {"LB", "LB", "L1"},
    {"RB", "RB", "R1"},
    {"LT", "LT", "L2"},
    {"RT", "RT", "R2"},
    {"DPAD_UP", "Dpad_Up", {}},
    {"DPAD_DOWN", "Dpad_Down", {}},
    {"DPAD_LEFT", "Dpad_Left", {}},
    {"DPAD_RIGHT", "Dpad_Right", {}},
    {"LS_X", "LS X", {}},
    {"LS_Y", "LS Y", {}},
    {"RS_X", "RS X", {}},
    {"RS_Y", "RS Y", {}},
    {"LS_CLICK", "LS Click", "L3"},
    {"RS_CLICK", "RS Click", "R3"},
    {"START", "Start", "OPTIONS"},
    {"BACK", "Select", "TOUCHPAD"},
}};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The ranges must also be the same length, so "A" does not match "AB".
bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// Unlike inOrdinaryPlay, which needs one of the ordinary contexts, this needs all three.
bool activeInOrdinaryPlay(const GameControl& control) {
    return std::ranges::all_of(kOrdinaryContexts, [&](std::string_view context) {
        return listHas(control.contexts, context);
    });
}

bool menuOrFrontendAction(std::string_view name) {
    return name.starts_with("INPUT_GAME_MENU_") || name.starts_with("INPUT_FRONTEND_");
}

}  // namespace

std::span<const PadButton> padButtons() { return kButtons; }

const PadButton* padButtonNamed(std::string_view name) {
    const auto found = std::ranges::find_if(
        kButtons, [&](const PadButton& button) {
            // The emptiness check keeps an empty name from matching every button without a
            // PlayStation name.
            return sameName(name, button.name) || sameName(name, button.mapName) ||
                   (!button.playStationName.empty() && sameName(name, button.playStationName));
        });
    return found == kButtons.end() ? nullptr : &*found;
}

const PadButton* padButtonOfMap(std::string_view mapName) {
    const auto found = std::ranges::find(kButtons, mapName, &PadButton::mapName);
    return found == kButtons.end() ? nullptr : &*found;
}

std::optional<uint32_t> buttonAction(const PadButton& button, ButtonUse use) {
    const std::string_view preferred = use == ButtonUse::Chord ? "INPUT_FRONTEND_" : "INPUT_GAME_MENU_";
    const GameControl* best = nullptr;
    // Better: the preferred prefix, then more contexts; the first in the map wins a tie.
    const auto rank = [&](const GameControl& control) {
        // The prefix compares first, so for Chord any INPUT_FRONTEND_ action outranks every
        // INPUT_GAME_MENU_ one. The ';' count is the number of contexts less one: 2 for
        // "OnFoot;OnMount;InVehicle".
        return std::pair(control.name.starts_with(preferred), std::ranges::count(control.contexts, ';'));
    };
    for (const GameControl& control : gameControls()) {
        // An action of this button alone: one of several buttons would also fire on the others.
        if (control.buttons != button.mapName || !menuOrFrontendAction(control.name) ||
            !activeInOrdinaryPlay(control)) {
            continue;
        }
        // A strict comparison, so on a tie the earlier action in the map stays.
        if (best == nullptr || rank(control) > rank(*best)) {
            best = &control;
        }
    }
    return best == nullptr ? std::nullopt : std::optional(best->hash);
}

const PadButton* buttonOfAction(uint32_t action) {
    const GameControl* control = gameControl(action);
    if (control == nullptr) {
        return nullptr;
    }
    // Goes through the action's buttons in the map's order; names not in the table, such as mouse
    // inputs, are skipped.
    for (const std::string_view name : listItems(control->buttons)) {
        if (const PadButton* button = padButtonOfMap(name)) {
            return button;
        }
    }
    return nullptr;
}
