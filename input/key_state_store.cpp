#include "input/key_state_store.h"

KeyStateStore& KeyStateStore::instance() {
    // A function-local static: the handler's thread and the fiber may race to make it.
    static KeyStateStore store;
    return store;
}

void KeyStateStore::keyDown(uint32_t key) {
    std::lock_guard lock(mutex_);
    down_[key] = true;
    pressed_[key] = true;
}

void KeyStateStore::keyUp(uint32_t key) {
    std::lock_guard lock(mutex_);
    down_[key] = false;
}

KeyStateStore::Snapshot KeyStateStore::takeSnapshot() {
    std::lock_guard lock(mutex_);
    Snapshot snapshot{down_, pressed_};
    pressed_.fill(false);
    return snapshot;
}
