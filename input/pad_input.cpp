#include "input/pad_input.h"

#include <algorithm>

#include "host/native.h"

namespace {

constexpr Native kDisableControlAction{0xfe99b66d079cf6bc, "disableControlAction"};
constexpr Native kIsControlJustPressed{0x580417101ddb492f, "isControlJustPressed"};
constexpr Native kIsControlPressed{0xf3a21bcd95725a4a, "isControlPressed"};
constexpr Native kIsDisabledControlJustPressed{0x91aef906bca88877, "isDisabledControlJustPressed"};
constexpr Native kIsDisabledControlPressed{0xe2587f8cbbd87b1d, "isDisabledControlPressed"};

// The pad of the local player.
constexpr int32_t kPlayerPad = 0;

bool contains(const std::vector<PadAction>& actions, PadAction action) {
    return std::ranges::find(actions, action) != actions.end();
}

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
    const auto isHeldBack = [&](PadAction action) { return menuOpen && contains(pad.heldBack, action); };
    if (pad.menuHold != 0 &&
        !read(kIsControlPressed, kIsDisabledControlPressed, pad.menuHold, isHeldBack(pad.menuHold))) {
        return false;
    }
    return justPressed(pad.menuPress, isHeldBack(pad.menuPress));
}

}  // namespace

void holdBackGameInput(const PadBindings& pad) {
    for (const PadAction action : pad.heldBack) {
        callNative(kDisableControlAction, kPlayerPad, action, false);
    }
}

ControlSet pollPad(const PadBindings& pad, bool menuOpen) {
    ControlSet controls;
    if (!menuOpen) {
        if (chordPressed(pad, false)) {
            controls.insert(Control::MENU);
        }
        return controls;
    }
    holdBackGameInput(pad);
    for (const PadBinding& binding : pad.bindings) {
        if (justPressed(binding.action, contains(pad.heldBack, binding.action))) {
            controls.insert(binding.control);
        }
    }
    if (chordPressed(pad, true)) {
        controls.insert(Control::MENU);
    }
    return controls;
}
