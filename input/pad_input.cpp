#include "input/pad_input.h"

#include "host/native.h"

namespace {

constexpr Native kDisableAllControlActions{0x5f4b6931816e599b, "disableAllControlActions"};
constexpr Native kDisableControlAction{0xfe99b66d079cf6bc, "disableControlAction"};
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

bool chordPressed(const PadBindings& pad, bool menuOpen) {
    if (pad.menuPress == 0) {
        return false;
    }
    const auto isHeldBack = [&](PadAction action) { return menuOpen && heldBackWhileOpen(pad, action); };
    if (pad.menuHold != 0 &&
        !read(kIsControlPressed, kIsDisabledControlPressed, pad.menuHold, isHeldBack(pad.menuHold))) {
        return false;
    }
    return justPressed(pad.menuPress, isHeldBack(pad.menuPress));
}

}  // namespace

void holdBackGameInput(const PadBindings& pad) {
    if (pad.holdBack == HoldBack::AllButKept) {
        callNative(kDisableAllControlActions, kPlayerPad);
        for (const PadAction action : pad.holdBackList) {
            callNative(kEnableControlAction, kPlayerPad, action, false);
        }
        return;
    }
    for (const PadAction action : pad.holdBackList) {
        callNative(kDisableControlAction, kPlayerPad, action, false);
    }
}

ControlSet pollPad(const PadBindings& pad, bool menuOpen) {
    ControlSet controls;
    if (menuOpen) {
        holdBackGameInput(pad);
    } else if (pad.menuPress == 0) {
        return controls;  // nothing to read
    }
    // The keyboard's keys reach the menu through the key bindings, and the
    // game binds its menu actions to the same keys: reading both would count
    // one key press twice.
    if (callNative<bool>(kIsUsingKeyboardAndMouse, kPlayerPad)) {
        return controls;
    }
    if (chordPressed(pad, menuOpen)) {
        // The chord's press is the chord's alone: the A of RB + A opens or
        // closes the menu and selects nothing in it.
        controls.insert(Control::MENU);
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
