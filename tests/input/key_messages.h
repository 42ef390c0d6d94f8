// Keyboard messages as the host sends them, and a clean key state store.
#pragma once

#include <cstdint>

#include "input/control_input.h"

// A first key-down.
inline void pressKey(uint32_t key) { onKeyboardMessage(key, 1, 0, 0, 0, 0, 0); }
// An auto-repeat key-down of a held key.
inline void repeatKey(uint32_t key) { onKeyboardMessage(key, 1, 0, 0, 0, 1, 0); }
// A key-up of a held key.
inline void releaseKey(uint32_t key) { onKeyboardMessage(key, 1, 0, 0, 0, 1, 1); }
// A key-up for a key that was not down.
inline void strayKeyUp(uint32_t key) { onKeyboardMessage(key, 1, 0, 0, 0, 0, 1); }

// The store lives for the whole process: release every key and drop pending presses.
inline void clearKeyState() {
    for (uint32_t key = 0; key < 256; ++key) {
        releaseKey(key);
    }
    pollControls({});
}
