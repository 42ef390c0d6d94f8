// Which ped qualities an info node accepts.
//
// Values 0 to 7 are a bit mask (bit 0: quality 0 and below, bit 1: quality 1,
// bit 2: quality 2 and above); 8 means the node has no filter of its own and
// accepts nothing. No other value is ever stored.
#pragma once

#include <cstdint>

class QualityFilter {
public:
    static constexpr int32_t kUnset = 8;

    // Brings any stored integer into range: bit 3 gives Unset, else the low three bits.
    constexpr explicit QualityFilter(int64_t stored = kUnset)
        : value_((stored & 8) != 0 ? kUnset : static_cast<int32_t>(stored & 7)) {}

    // 0, 1, ... 7, 0; Unset also goes to 0.
    constexpr void rotate() { value_ = (value_ >= 7) ? 0 : value_ + 1; }
    constexpr void unset() { value_ = kUnset; }
    constexpr bool isSet() const { return (value_ & 8) == 0; }
    constexpr bool accepts(int quality) const {
        // Unset (8) has none of the three quality bits, so it accepts nothing.
        const int bit = quality < 1 ? 0 : (quality == 1 ? 1 : 2);
        return (value_ >> bit & 1) != 0;
    }
    // 0 to 8, as written to the state file.
    constexpr int32_t value() const { return value_; }

    friend constexpr bool operator==(QualityFilter, QualityFilter) = default;

private:
    int32_t value_;
};
