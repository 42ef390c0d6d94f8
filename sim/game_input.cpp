#include "sim/game_input.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "input/game_controls.h"

namespace sim {
namespace {

// The controller's inputs: as scenarios name them, and as the map does. The
// map's Select is BACK, since SELECT names a menu control in scenarios.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kButtons{{
    {"A", "A"},
    {"B", "B"},
    {"X", "X"},
    {"Y", "Y"},
    {"LB", "LB"},
    {"RB", "RB"},
    {"LT", "LT"},
    {"RT", "RT"},
    {"DPAD_UP", "Dpad_Up"},
    {"DPAD_DOWN", "Dpad_Down"},
    {"DPAD_LEFT", "Dpad_Left"},
    {"DPAD_RIGHT", "Dpad_Right"},
    {"LS_X", "LS X"},
    {"LS_Y", "LS Y"},
    {"RS_X", "RS X"},
    {"RS_Y", "RS Y"},
    {"LS_CLICK", "LS Click"},
    {"RS_CLICK", "RS Click"},
    {"START", "Start"},
    {"BACK", "Select"},
}};

constexpr std::array<std::pair<InputContext, std::string_view>, 3> kContexts{{
    {InputContext::OnFoot, "OnFoot"},
    {InputContext::OnMount, "OnMount"},
    {InputContext::InVehicle, "InVehicle"},
}};

// The button the map calls `name` ("Dpad_Up").
std::optional<PlayerInput> buttonOfMapName(std::string_view name) {
    const auto found = std::ranges::find(kButtons, name, &std::pair<std::string_view, std::string_view>::second);
    if (found == kButtons.end()) {
        return std::nullopt;
    }
    return PlayerInput{PlayerInput::Kind::Button, static_cast<uint32_t>(found - kButtons.begin())};
}

// The map's actions by the key or button that fires them, in any context.
struct MapIndex {
    std::map<uint32_t, std::vector<const GameControl*>> byKey;
    std::array<std::vector<const GameControl*>, kButtons.size()> byButton;
};

const MapIndex& mapIndex() {
    static const MapIndex index = [] {
        MapIndex made;
        for (const GameControl& control : gameControls()) {
            for (const std::string_view key : listItems(control.keys)) {
                if (const std::optional<uint32_t> code = mapKeyCode(key)) {
                    made.byKey[*code].push_back(&control);
                }
            }
            for (const std::string_view name : listItems(control.buttons)) {
                if (const std::optional<PlayerInput> button = buttonOfMapName(name)) {
                    made.byButton[button->code].push_back(&control);
                }
            }
        }
        return made;
    }();
    return index;
}

// The map's actions that a key or button fires, in any context; none for an action pressed by itself.
const std::vector<const GameControl*>& controlsOf(PlayerInput input) {
    static const std::vector<const GameControl*> kNone;
    const MapIndex& index = mapIndex();
    if (input.kind == PlayerInput::Kind::Button) {
        return index.byButton[input.code];
    }
    const auto found = index.byKey.find(input.code);
    return input.kind == PlayerInput::Kind::Key && found != index.byKey.end() ? found->second : kNone;
}

}  // namespace

std::string_view contextName(InputContext context) {
    return std::ranges::find(kContexts, context, &std::pair<InputContext, std::string_view>::first)->second;
}

std::optional<InputContext> contextNamed(std::string_view name) {
    const auto found = std::ranges::find(kContexts, name, &std::pair<InputContext, std::string_view>::second);
    return found == kContexts.end() ? std::nullopt : std::optional(found->first);
}

std::optional<PlayerInput> padButtonNamed(std::string_view name) {
    const auto found = std::ranges::find(kButtons, name, &std::pair<std::string_view, std::string_view>::first);
    if (found == kButtons.end()) {
        return std::nullopt;
    }
    return PlayerInput{PlayerInput::Kind::Button, static_cast<uint32_t>(found - kButtons.begin())};
}

std::string_view padButtonNames() {
    static const std::string names = [] {
        std::string joined;
        for (const auto& [name, ignored] : kButtons) {
            joined += joined.empty() ? std::string(name) : ", " + std::string(name);
        }
        return joined;
    }();
    return names;
}

std::optional<PlayerInput> padInputOf(uint32_t action) {
    const GameControl* control = gameControl(action);
    if (control == nullptr) {
        return std::nullopt;
    }
    for (const std::string_view name : listItems(control->buttons)) {
        if (const std::optional<PlayerInput> button = buttonOfMapName(name)) {
            return *button;
        }
    }
    return PlayerInput{PlayerInput::Kind::Action, action};
}

void GameInput::keyDown(uint32_t key) { keys_.push_back({key, true, frame_ + 1 + static_cast<uint64_t>(keyDelay)}); }

void GameInput::keyUp(uint32_t key) { keys_.push_back({key, false, frame_ + 1 + static_cast<uint64_t>(keyDelay)}); }

void GameInput::press(PlayerInput input) {
    held_.insert(input);
    pending_.insert(input);
}

void GameInput::release(PlayerInput input) { held_.erase(input); }

void GameInput::tap(PlayerInput input) {
    press(input);
    tapped_.insert(input);
}

void GameInput::takeIn(PlayerInput input) {
    justPressed_.insert(input);
    usingKeyboard_ = input.kind == PlayerInput::Kind::Key;
}

void GameInput::beginFrame() {
    ++frame_;
    for (const PlayerInput input : releaseAtNext_) {
        release(input);
    }
    releaseAtNext_ = std::move(tapped_);
    tapped_.clear();
    justPressed_.clear();
    for (const PlayerInput input : pending_) {
        takeIn(input);
    }
    pending_.clear();
    for (; !keys_.empty() && keys_.front().frame <= frame_; keys_.pop_front()) {
        const PlayerInput key{PlayerInput::Kind::Key, keys_.front().key};
        if (!keys_.front().down) {
            held_.erase(key);
        } else if (held_.insert(key).second) {
            takeIn(key);
        }
    }
    allDisabled_ = false;
    disabled_.clear();
}

void GameInput::disableAll() {
    allDisabled_ = true;
    disabled_.clear();
}

// The game has no such action to switch, as for a misspelt name.
void GameInput::disable(uint32_t action) {
    if (gameControl(action) != nullptr) {
        disabled_[action] = true;
    }
}

void GameInput::enable(uint32_t action) {
    if (gameControl(action) != nullptr) {
        disabled_[action] = false;
    }
}

bool GameInput::disabled(uint32_t action) const {
    const auto found = disabled_.find(action);
    return found == disabled_.end() ? allDisabled_ : found->second;
}

HeldBack GameInput::heldBack() const {
    HeldBack held{allDisabled_, {}};
    for (const auto& [action, off] : disabled_) {
        // Under DISABLE_ALL the exceptions are the actions enabled again.
        if (off != allDisabled_) {
            held.actions.insert(action);
        }
    }
    return held;
}

bool GameInput::fires(PlayerInput input, uint32_t action) const {
    if (input.kind == PlayerInput::Kind::Action) {
        return input.code == action;
    }
    return std::ranges::any_of(controlsOf(input), [&](const GameControl* control) {
        return control->hash == action && listHas(control->contexts, contextName(context));
    });
}

bool GameInput::pressed(uint32_t action, bool evenIfDisabled) const {
    return (evenIfDisabled || !disabled(action)) &&
           std::ranges::any_of(held_, [&](PlayerInput input) { return fires(input, action); });
}

bool GameInput::justPressed(uint32_t action, bool evenIfDisabled) const {
    return (evenIfDisabled || !disabled(action)) &&
           std::ranges::any_of(justPressed_, [&](PlayerInput input) { return fires(input, action); });
}

std::set<uint32_t> GameInput::fired() const {
    std::set<uint32_t> actions;
    for (const PlayerInput input : justPressed_) {
        if (input.kind == PlayerInput::Kind::Action) {
            actions.insert(input.code);
        }
        for (const GameControl* control : controlsOf(input)) {
            if (listHas(control->contexts, contextName(context))) {
                actions.insert(control->hash);
            }
        }
    }
    return actions;
}

}  // namespace sim
