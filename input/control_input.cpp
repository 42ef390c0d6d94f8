#include "input/control_input.h"

#include "input/key_state_store.h"
#include "input/virtual_keys.h"

void onKeyboardMessage(uint32_t key, uint16_t, uint8_t, int32_t, int32_t, int32_t wasDownBefore,
                       int32_t isUpNow) noexcept {
    if (key >= KeyStateStore::kKeyCount) {
        return;
    }
    if (isUpNow) {
        // A key-up for a key the host never saw go down says nothing about it.
        if (wasDownBefore) {
            KeyStateStore::instance().keyUp(key);
        }
    } else if (!wasDownBefore) {
        // Auto-repeat messages come with wasDownBefore set: one press, one control.
        KeyStateStore::instance().keyDown(key);
    }
}

namespace {

// A modifier counts when held now or pressed since the last poll, so a
// modifier and its key that both went down within one frame still combine.
bool active(const KeyStateStore::Snapshot& keys, uint32_t key) { return keys.down[key] || keys.pressed[key]; }

bool fires(const ControlBinding& binding, const KeyStateStore::Snapshot& keys) {
    // Codes outside the store's range never come from a valid binding; guard the index all the same.
    if (binding.keyCode < 0 || static_cast<uint32_t>(binding.keyCode) >= KeyStateStore::kKeyCount ||
        !keys.pressed[static_cast<uint32_t>(binding.keyCode)]) {
        return false;
    }
    if (binding.ctrl && !active(keys, vk::kControl)) {
        return false;
    }
    if (binding.alt && !active(keys, vk::kMenu)) {
        return false;
    }
    return !binding.shift || active(keys, vk::kShift) || active(keys, vk::kLeftShift);
}

}  // namespace

ControlSet pollControls(const std::vector<ControlBinding>& bindings) {
    const KeyStateStore::Snapshot keys = KeyStateStore::instance().takeSnapshot();
    ControlSet controls;
    for (const ControlBinding& binding : bindings) {
        if (fires(binding, keys)) {
            controls.insert(binding.control);
        }
    }
    return controls;
}
