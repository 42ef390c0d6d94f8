/*
 * Looks up the game's control map by hash or name, names actions for messages, and reads the map's
 * ';'-joined fields. Hash lookups go through a sorted index of pointers into gameControls(), built
 * on first use and searched by binary search. Name lookups hash the name and then compare names,
 * so a name whose hash belongs to another action gives null. mapKeyCode turns the map's key names
 * into virtual-key codes, and ordinaryActionsOnKey joins it with the context lists to find the
 * actions on one key. takeItem is the one splitter that every list reader shares.
 */
#include "input/game_controls.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "host/game_hash.h"

namespace {

// The map's actions by hash, for lookups outside the frame.
const std::vector<const GameControl*>& byHash() {
    // Sorted once, on the first lookup; every later call returns the same vector.
    static const std::vector<const GameControl*> sorted = [] {
        std::vector<const GameControl*> controls;
        for (const GameControl& control : gameControls()) {
            controls.push_back(&control);
        }
        // The sort is not stable, so actions sharing a hash keep no particular order among
        // themselves.
        std::ranges::sort(controls, {}, &GameControl::hash);
        return controls;
    }();
    return sorted;
}

// The map's names of the keys that are neither a letter, a digit, F1 to F12
// nor a numeric keypad digit, with their virtual-key codes.
constexpr std::array<std::pair<std::string_view, uint32_t>, 23> kNamedKeys{{
    {"Backspace", 0x08},   {"Tab", 0x09},        {"Enter", 0x0D},       {"Numpad Enter", 0x0D},
    {"Shift", 0x10},       {"Control", 0x11},    {"Alt", 0x12},         {"Capslock", 0x14},
    {"Esc", 0x1B},         {"Space", 0x20},      {"Page Up", 0x21},     {"Page Down", 0x22},
    {"Home", 0x24},        {"Arrow Left", 0x25}, {"Arrow Up", 0x26},    {"Arrow Right", 0x27},
    {"Arrow Down", 0x28},  {"Delete", 0x2E},     {"Right Shift", 0xA1}, {"=", 0xBB},
    {"-", 0xBD},           {"[", 0xDB},          {"]", 0xDD},
}};

// How many actions actionNames names.
constexpr size_t kActionsNamed = 3;

constexpr uint32_t kFirstFunctionKey = 0x70;  // F1
constexpr uint32_t kFirstNumpadDigit = 0x60;  // Numpad 0

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The first of the ';'-joined items of `list`, which loses it.
std::string_view takeItem(std::string_view& list) {
    // find gives npos when no ';' is left, and the min turns that into the whole rest. For "Arrow
    // Up;W", end is 8, the item is "Arrow Up" and 9 characters go, leaving "W"; then end is 1 and
    // the list empties. A trailing ';' adds no empty item, but ";;" yields one between.
    const size_t end = std::min(list.find(';'), list.size());
    const std::string_view item = list.substr(0, end);
    list.remove_prefix(std::min(end + 1, list.size()));
    return item;
}

}  // namespace

const GameControl* gameControl(uint32_t hash) {
    const std::vector<const GameControl*>& controls = byHash();
    // lower_bound gives the first entry whose hash is not below `hash`, so a miss shows as the end
    // or as a different hash.
    const auto found = std::ranges::lower_bound(controls, hash, {}, &GameControl::hash);
    return found == controls.end() || (*found)->hash != hash ? nullptr : *found;
}

const GameControl* gameControlNamed(std::string_view name) {
    const GameControl* control = gameControl(gameHash(name));
    // The name check turns away a name that only shares its hash with an action of the map.
    return control != nullptr && control->name == name ? control : nullptr;
}

std::string gameActionName(uint32_t action) {
    if (const GameControl* control = gameControl(action)) {
        return std::string(control->name);
    }
    // Room for "0x", eight digits and the terminator; %08X pads, so 0x1A2B prints as "0x00001A2B".
    std::array<char, sizeof("0x12345678")> hex{};
    std::snprintf(hex.data(), hex.size(), "0x%08X", static_cast<unsigned>(action));
    return hex.data();
}

std::vector<std::string_view> listItems(std::string_view list) {
    std::vector<std::string_view> items;
    while (!list.empty()) {
        items.push_back(takeItem(list));
    }
    return items;
}

bool listHas(std::string_view list, std::string_view item) {
    while (!list.empty()) {
        if (takeItem(list) == item) {
            return true;
        }
    }
    return false;
}

std::optional<uint32_t> mapKeyCode(std::string_view key) {
    // Only upper-case letters count: "W" gives 0x57, while "w" falls through and finds nothing.
    if (key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || isDigit(key[0]))) {
        return static_cast<uint32_t>(key[0]);  // letters and digits are their own codes
    }
    // One or two digits after 'F': "F1" gives 0x70 and "F12" gives 0x70 + 12 - 1 = 0x7B.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && std::ranges::all_of(key.substr(1), isDigit)) {
        return kFirstFunctionKey + static_cast<uint32_t>(std::stoi(std::string(key.substr(1)))) - 1;
    }
    // Exactly one digit after "Numpad ": "Numpad 5" has 8 characters and gives 0x65.
    if (constexpr std::string_view kNumpad = "Numpad "; key.size() == kNumpad.size() + 1 &&
                                                       key.starts_with(kNumpad) && isDigit(key.back())) {
        return kFirstNumpadDigit + static_cast<uint32_t>(key.back() - '0');
    }
    // An exact, case-sensitive match, and the first entry wins; mouse inputs are not in the table
    // and give none.
    const auto named = std::ranges::find(kNamedKeys, key, &std::pair<std::string_view, uint32_t>::first);
    return named == kNamedKeys.end() ? std::nullopt : std::optional(named->second);
}

bool inOrdinaryPlay(const GameControl& control) {
    return std::ranges::any_of(kOrdinaryContexts,
                               [&](std::string_view context) { return listHas(control.contexts, context); });
}

std::vector<const GameControl*> ordinaryActionsOnKey(uint32_t keyCode) {
    // Asked at every start: the map's lists are walked in place, without a copy.
    const auto onKey = [keyCode](std::string_view keys) {
        while (!keys.empty()) {
            // An empty optional never equals a code, so mouse inputs never match a key.
            if (mapKeyCode(takeItem(keys)) == keyCode) {
                return true;
            }
        }
        return false;
    };
    std::vector<const GameControl*> actions;
    for (const GameControl& control : gameControls()) {
        if (inOrdinaryPlay(control) && onKey(control.keys)) {
            actions.push_back(&control);
        }
    }
    return actions;
}

std::string actionNames(const std::vector<const GameControl*>& actions) {
    std::string names;
    // Five actions give "A, B, C and 2 more".
    for (size_t i = 0; i < actions.size() && i < kActionsNamed; ++i) {
        names += i == 0 ? "" : ", ";
        names += actions[i]->name;
    }
    if (actions.size() > kActionsNamed) {
        names += " and " + std::to_string(actions.size() - kActionsNamed) + " more";
    }
    return names;
}
