/*
 * Keeps input as sets of action hashes that beginFrame rotates: presses collected between frames
 * become the next frame's just-pressed set, and a tap stays held through the frame after it and is
 * released as the following frame begins.
 */
#include "sim/pad.h"

namespace sim {

void Pad::press(uint32_t action) {
    held_.insert(action);
    pending_.insert(action);
}

void Pad::release(uint32_t action) { held_.erase(action); }

void Pad::tap(uint32_t action) {
    press(action);
    tapped_.insert(action);
}

void Pad::beginFrame() {
    for (const uint32_t action : releaseAtNext_) {
        release(action);
    }
    releaseAtNext_ = std::move(tapped_);
    tapped_.clear();
    justPressed_ = std::move(pending_);
    pending_.clear();
    disabled_.clear();
}

bool Pad::pressed(uint32_t action, bool evenIfDisabled) const {
    return held_.contains(action) && (evenIfDisabled || !disabled_.contains(action));
}

bool Pad::justPressed(uint32_t action, bool evenIfDisabled) const {
    return justPressed_.contains(action) && (evenIfDisabled || !disabled_.contains(action));
}

}  // namespace sim
