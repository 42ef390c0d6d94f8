#include "input/pad_input.h"

#include <optional>
#include <utility>

#include "host/native.h"

namespace {

constexpr Native kDisableAllControlActions{0x5f4b6931816e599b, "disableAllControlActions"};
constexpr Native kEnableControlAction{0x351220255d64c155, "enableControlAction"};
constexpr Native kIsUsingKeyboardAndMouse{0xa571d46727e2b718, "isUsingKeyboardAndMouse"};
constexpr Native kIsControlJustPressed{0x580417101ddb492f, "isControlJustPressed"};
constexpr Native kIsControlPressed{0xf3a21bcd95725a4a, "isControlPressed"};
constexpr Native kIsDisabledControlJustPressed{0x91aef906bca88877, "isDisabledControlJustPressed"};
constexpr Native kIsDisabledControlPressed{0xe2587f8cbbd87b1d, "isDisabledControlPressed"};

// The pad of the local player.
constexpr int32_t kPlayerPad = 0;

// Reads `action` with the native for an action that is (`heldBack`) or is not disabled.
bool read(const Native& free, const Native& disabled, PadAction action, bool heldBack) {
    return callNative<bool>(heldBack ? disabled : free, kPlayerPad, action);
}

bool justPressed(PadAction action, bool heldBack) {
    return read(kIsControlJustPressed, kIsDisabledControlJustPressed, action, heldBack);
}

// Whether `action` is held, asked once per frame for the chords that share it.
class HeldActions {
public:
    HeldActions(const PadBindings& pad, bool menuOpen) : pad_(pad), menuOpen_(menuOpen) {}

    bool held(PadAction action) {
        if (action != asked_) {
            asked_ = action;
            held_ = read(kIsControlPressed, kIsDisabledControlPressed, action,
                         menuOpen_ && heldBackWhileOpen(pad_, action));
        }
        return held_;
    }

private:
    const PadBindings& pad_;
    bool menuOpen_;
    PadAction asked_ = 0;
    bool held_ = false;
};

// MENU or BLIPS when its chord was just pressed; MENU first when both were.
std::optional<Control> chordPressed(const PadBindings& pad, bool menuOpen) {
    HeldActions holds(pad, menuOpen);
    for (const auto& [chord, control] : {std::pair{pad.menu, Control::MENU}, std::pair{pad.blips, Control::BLIPS}}) {
        if (!chord.bound() || (chord.hold != 0 && !holds.held(chord.hold))) {
            continue;
        }
        if (justPressed(chord.press, menuOpen && heldBackWhileOpen(pad, chord.press))) {
            return control;
        }
    }
    return std::nullopt;
}

}  // namespace

void holdBackGameInput(const PadBindings& pad) {
    if (!pad.holdBack) {
        return;
    }
    callNative(kDisableAllControlActions, kPlayerPad);
    for (const PadAction action : pad.kept) {
        callNative(kEnableControlAction, kPlayerPad, action, false);
    }
}

ControlSet pollPad(const PadBindings& pad, bool menuOpen) {
    ControlSet controls;
    if (menuOpen) {
        holdBackGameInput(pad);
    } else if (!pad.menu.bound() && !pad.blips.bound()) {
        return controls;  // nothing to read
    }
    // The keyboard's keys reach the menu through the key bindings, and the
    // game binds its menu actions to the same keys: reading both would count
    // one key press twice.
    if (callNative<bool>(kIsUsingKeyboardAndMouse, kPlayerPad)) {
        return controls;
    }
    if (const std::optional<Control> chord = chordPressed(pad, menuOpen)) {
        // A chord's press is the chord's alone: the A of RB + A opens or
        // closes the menu and selects nothing in it.
        controls.insert(*chord);
        return controls;
    }
    if (!menuOpen) {
        return controls;
    }
    for (const PadBinding& binding : pad.bindings) {
        if (justPressed(binding.action, heldBackWhileOpen(pad, binding.action))) {
            controls.insert(binding.control);
        }
    }
    return controls;
}
