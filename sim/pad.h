// The player's simulated game controller: the actions held, the ones pressed
// since the last frame, and the ones the script disabled in this frame, read
// through the game's control natives. Scenarios and the terminal press and
// release actions between frames; the host starts each frame.
#pragma once

#include <cstdint>
#include <set>

namespace sim {

class Pad {
public:
    // The action goes down: it is held, and just pressed in the next frame.
    void press(uint32_t action);
    void release(uint32_t action);
    // Pressed now and released after the next frame, as a quick press reads.
    void tap(uint32_t action);
    // A new frame: the presses since the last one become this frame's, the
    // taps before the last frame are released, and what the script disabled
    // in the last frame is enabled again.
    void beginFrame();

    void disable(uint32_t action) { disabled_.insert(action); }

    // As the game answers the script: a disabled action reads as not pressed,
    // except through the IS_DISABLED_ natives.
    bool pressed(uint32_t action, bool evenIfDisabled) const;
    bool justPressed(uint32_t action, bool evenIfDisabled) const;
    // The actions disabled in this frame, in hash order.
    const std::set<uint32_t>& disabled() const { return disabled_; }

private:
    std::set<uint32_t> held_;
    std::set<uint32_t> pending_;      // pressed since the last frame began
    std::set<uint32_t> justPressed_;  // pressed before this frame began
    std::set<uint32_t> disabled_;
    std::set<uint32_t> tapped_;         // tapped since the last frame began
    std::set<uint32_t> releaseAtNext_;  // tapped before this frame began: released when the next begins
};

}  // namespace sim
