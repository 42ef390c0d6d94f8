// The controls pressed in one frame: an ordered set, each control at most once.
//
// Made by the control poll and handed to the menu; a bit mask keeps the
// per-frame path free of allocation.
#pragma once

#include <bit>
#include <cstdint>

#include "input/control.h"

class ControlSet {
public:
    void insert(Control control) { bits_ |= bit(control); }
    void erase(Control control) { bits_ &= ~bit(control); }
    bool contains(Control control) const { return (bits_ & bit(control)) != 0; }
    bool empty() const { return bits_ == 0; }
    // Adds every control of `other`.
    ControlSet& operator|=(ControlSet other) {
        bits_ |= other.bits_;
        return *this;
    }

    // The lowest control in the set, the one a menu acts on; only valid when not empty.
    Control lowest() const { return static_cast<Control>(std::countr_zero(bits_)); }

    friend bool operator==(ControlSet, ControlSet) = default;

private:
    static uint32_t bit(Control control) { return 1u << static_cast<uint32_t>(control); }
    uint32_t bits_ = 0;
};
