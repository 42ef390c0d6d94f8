#include "input/key_state_store.h"

KeyStateStore& KeyStateStore::instance() {
    // A function-local static: the handler's thread and the fiber may race to make it.
    static KeyStateStore store;
    return store;
}

void KeyStateStore::keyDown(uint32_t key) noexcept {
    try {
        std::lock_guard lock(mutex_);
        down_[key] = true;
        pressed_[key] = true;
    } catch (...) {
        // std::mutex::lock may throw std::system_error; the game's thread must not see it.
    }
}

void KeyStateStore::keyUp(uint32_t key) noexcept {
    try {
        std::lock_guard lock(mutex_);
        down_[key] = false;
    } catch (...) {
        // As in keyDown.
    }
}

KeyStateStore::Snapshot KeyStateStore::takeSnapshot() {
    std::lock_guard lock(mutex_);
    Snapshot snapshot{down_, pressed_};
    pressed_.fill(false);
    return snapshot;
}
