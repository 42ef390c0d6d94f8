/*
 * Simulates the game's input frame by frame. Presses and keyboard messages queue between frames,
 * and beginFrame turns them into the frame's just-pressed set. Queries resolve those inputs to
 * actions through an index of the control map, built once from gameControls. Buttons and actions
 * are taken in at the next frame; keyboard messages wait in a deque until their stamped frame.
 * Disables last one frame: beginFrame first lets the pause logic read the last frame's presses
 * under the script's disables, then clears them.
 */
#include "sim/game_input.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "host/game_hash.h"
#include "input/game_controls.h"
#include "input/pad_buttons.h"

namespace sim {
namespace {

constexpr std::array<std::pair<InputContext, std::string_view>, 3> kContexts{{
    {InputContext::OnFoot, "OnFoot"},
    {InputContext::OnMount, "OnMount"},
    {InputContext::InVehicle, "InVehicle"},
}};

// The context of the game's own menus, which the pause menu puts the player in.
constexpr std::string_view kFrontendMenu = "FrontendMenu";

const uint32_t kPause = gameHash("INPUT_FRONTEND_PAUSE");
const uint32_t kPauseAlternate = gameHash("INPUT_FRONTEND_PAUSE_ALTERNATE");
const uint32_t kFrontendCancel = gameHash("INPUT_FRONTEND_CANCEL");

PlayerInput buttonInput(const PadButton& button) {
    // The code is the button's position in padButtons(), found by pointer subtraction, so the
    // button must be an element of that array.
    return {PlayerInput::Kind::Button, static_cast<uint32_t>(&button - padButtons().data())};
}

// The button the map calls `name` ("Dpad_Up").
std::optional<PlayerInput> buttonOfMapName(std::string_view name) {
    const PadButton* button = padButtonOfMap(name);
    return button == nullptr ? std::nullopt : std::optional(buttonInput(*button));
}

// The map's actions by the key or button that fires them, in any context.
struct MapIndex {
    std::map<uint32_t, std::vector<const GameControl*>> byKey;
    std::vector<std::vector<const GameControl*>> byButton;  // by index in padButtons()
};

// Built once on first use; a key or button bound by several controls is listed under each.
const MapIndex& mapIndex() {
    static const MapIndex index = [] {
        MapIndex made;
        made.byButton.resize(padButtons().size());
        for (const GameControl& control : gameControls()) {
            for (const std::string_view key : listItems(control.keys)) {
                // Keys the map names but mapKeyCode cannot read are left out of the index.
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
    // An Action input never matches here; fires compares it by its own hash instead.
    return input.kind == PlayerInput::Kind::Key && found != index.byKey.end() ? found->second : kNone;
}

}  // namespace

std::string_view contextName(InputContext context) {
    // Every InputContext enumerator has an entry in kContexts, so find never reaches the end here.
    return std::ranges::find(kContexts, context, &std::pair<InputContext, std::string_view>::first)->second;
}

std::optional<InputContext> contextNamed(std::string_view name) {
    const auto found = std::ranges::find(kContexts, name, &std::pair<InputContext, std::string_view>::second);
    return found == kContexts.end() ? std::nullopt : std::optional(found->first);
}

std::optional<PlayerInput> padButtonNamed(std::string_view name) {
    const PadButton* button = ::padButtonNamed(name);
    return button == nullptr ? std::nullopt : std::optional(buttonInput(*button));
}

std::string_view padButtonNames() {
    static const std::string names = [] {
        std::string joined;
        for (const PadButton& button : padButtons()) {
            // Gives the names in padButtons() order, with ", " only between them.
            joined += joined.empty() ? std::string(button.name) : ", " + std::string(button.name);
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
    // The first listed button that the pad table knows wins; unknown names are skipped.
    for (const std::string_view name : listItems(control->buttons)) {
        if (const std::optional<PlayerInput> button = buttonOfMapName(name)) {
            return *button;
        }
    }
    return PlayerInput{PlayerInput::Kind::Action, action};
}

// Example: at frame 4 with keyDelay 2, the message is stamped 7 and taken in by the third
// beginFrame, when frame_ reaches 7.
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
    // Keys are taken in after buttons in beginFrame, so a key in the same frame leaves this true.
    usingKeyboard_ = input.kind == PlayerInput::Kind::Key;
}

std::string_view GameInput::activeContext() const { return pauseMenu_ ? kFrontendMenu : contextName(context); }

void GameInput::reactToLastFrame() {
    // Reads the last frame's just-pressed set and disables before beginFrame clears them, so a
    // pause the script disabled does not open the menu.
    const auto fired = [&](uint32_t action) { return justPressed(action, false); };
    const bool pause = fired(kPause) || fired(kPauseAlternate);
    // Opening and closing exclude each other in one call; with the menu closed, the frontend
    // cancel does nothing.
    if (!pauseMenu_ && pause) {
        pauseMenu_ = true;
    } else if (pauseMenu_ && (pause || fired(kFrontendCancel))) {
        pauseMenu_ = false;
    }
}

void GameInput::beginFrame() {
    reactToLastFrame();
    ++frame_;
    // Tap timing: tapped between frames, an input is just pressed in the next frame, still held,
    // and released when the frame after begins.
    for (const PlayerInput input : releaseAtNext_) {
        release(input);
    }
    // The moved-from set is cleared so it is known to be empty.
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
    // What the script disabled holds for one frame only.
    allDisabled_ = false;
    disabled_.clear();
}

void GameInput::disableAll() {
    allDisabled_ = true;
    // Clears earlier single disables and enables, so only enable calls made after this become
    // exceptions.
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
    // An action with its own entry follows it; any other follows allDisabled_. After disableAll
    // then enable(X), X reads enabled and everything else disabled.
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
        // A key or button fires an action only where the map binds it in the active context, which
        // is FrontendMenu while the pause menu is open.
        return control->hash == action && listHas(control->contexts, activeContext());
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
        // An Action input counts as its own hash; controlsOf gives it nothing to add.
        if (input.kind == PlayerInput::Kind::Action) {
            actions.insert(input.code);
        }
        for (const GameControl* control : controlsOf(input)) {
            if (listHas(control->contexts, activeContext())) {
                actions.insert(control->hash);
            }
        }
    }
    return actions;
}

}  // namespace sim
