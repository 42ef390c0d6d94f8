// The player's keyboard and controller as the simulated game sees them, and
// the game's pause menu, which they open and close.
//
// Keys, controller buttons and (as a scenario may ask) actions themselves go
// down and up between frames; the host starts each frame. As in the game, a
// press fires every action the control map (input/game_controls.tsv) binds to
// it in the current input context, and the script reads those actions through
// the control natives, which it may disable for the frame. After the script's
// frame the game acts on what the script left to it: the pause actions (Esc,
// P, START) open the pause menu, which puts the player in the context of the
// game's own menus (FrontendMenu) until a pause action or the frontend's
// cancel (Backspace, Esc, B) closes it. The script and the keyboard handler
// keep running meanwhile, as they do in the game.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace sim {

// The game's ordinary input contexts: which actions a press can fire.
enum class InputContext { OnFoot, OnMount, InVehicle };

// The map's name of a context ("OnFoot"), and the context of a name; none for another.
std::string_view contextName(InputContext context);
std::optional<InputContext> contextNamed(std::string_view name);

// What the player presses: a keyboard key, a controller button, or a control
// action the game reports without saying from where.
struct PlayerInput {
    enum class Kind { Key, Button, Action };
    Kind kind;
    uint32_t code;  // Key: virtual-key code; Button: index in padButtons(); Action: its hash

    friend auto operator<=>(const PlayerInput&, const PlayerInput&) = default;
};

// A controller button by the name scenarios give it (DPAD_UP, A, RB, LS_Y,
// BACK for the map's Select; input/pad_buttons.h), in any letter case; none
// for another name.
std::optional<PlayerInput> padButtonNamed(std::string_view name);
// The names scenarios give the buttons, in a fixed order, joined by ", ".
std::string_view padButtonNames();
// How a player gives `action` on the controller: the first button the map
// binds to it, or the action itself when the map binds it to none; none for
// an action the game does not have (a misspelt name), which nothing fires.
std::optional<PlayerInput> padInputOf(uint32_t action);

// The actions disabled in a frame: every one but `actions`, or just `actions`.
struct HeldBack {
    bool all = false;
    std::set<uint32_t> actions;

    friend bool operator==(const HeldBack&, const HeldBack&) = default;
};

class GameInput {
public:
    InputContext context = InputContext::OnFoot;  // of play; the pause menu's stands above it
    // Frames by which the game takes a key in later than the keyboard handler sees it.
    int keyDelay = 0;

    // A keyboard message as the host hands it to the plug-in; the game takes
    // it in `keyDelay` frames after the next frame begins.
    void keyDown(uint32_t key);
    void keyUp(uint32_t key);
    // A button or action goes down: held, and just pressed in the next frame.
    void press(PlayerInput input);
    void release(PlayerInput input);
    // Pressed now and released after the next frame, as a quick press reads.
    void tap(PlayerInput input);
    // A new frame: the game acts on the last frame's presses (the pause menu),
    // the presses since then become this frame's, the taps before the last
    // frame are released, and what the script disabled in the last frame is
    // enabled again.
    void beginFrame();

    // The game's pause menu, or another frontend menu of its own, is open.
    bool pauseMenuOpen() const { return pauseMenu_; }
    void setPauseMenu(bool open) { pauseMenu_ = open; }
    // The map's name of the context the player's presses fire actions in.
    std::string_view activeContext() const;

    // What the script asks of the game, this frame.
    void disableAll();
    void disable(uint32_t action);
    void enable(uint32_t action);
    // As the game answers the script: a disabled action reads as not pressed,
    // except through the IS_DISABLED_ natives.
    bool pressed(uint32_t action, bool evenIfDisabled) const;
    bool justPressed(uint32_t action, bool evenIfDisabled) const;
    // Whether the last input the game took in came from the keyboard (or the mouse).
    bool usingKeyboard() const { return usingKeyboard_; }

    bool disabled(uint32_t action) const;
    HeldBack heldBack() const;
    // The actions that the presses taken in this frame fire, disabled or not.
    std::set<uint32_t> fired() const;

private:
    struct KeyMessage {
        uint32_t key;
        bool down;
        uint64_t frame;  // the frame in which the game takes it in
    };

    bool fires(PlayerInput input, uint32_t action) const;
    void takeIn(PlayerInput input);
    // Opens or closes the pause menu on the last frame's pause presses that the script did not hold back.
    void reactToLastFrame();

    uint64_t frame_ = 0;
    bool usingKeyboard_ = true;  // a PC game starts on the keyboard and mouse
    bool pauseMenu_ = false;
    std::set<PlayerInput> held_;
    std::set<PlayerInput> pending_;      // pressed since the last frame began
    std::set<PlayerInput> justPressed_;  // taken in when this frame began
    std::set<PlayerInput> tapped_;         // tapped since the last frame began
    std::set<PlayerInput> releaseAtNext_;  // tapped before this frame began: released when the next begins
    std::deque<KeyMessage> keys_;          // keyboard messages the game has yet to take in
    bool allDisabled_ = false;
    std::map<uint32_t, bool> disabled_;  // actions disabled (true) or enabled again (false) after allDisabled_ was set
};

}  // namespace sim
