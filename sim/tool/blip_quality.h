// The ped quality a blip stands for, read back from the modifier the tracker
// gave it. Used by the report and the screenshot's map.
#pragma once

#include "sim/world.h"

namespace sim {

inline constexpr uint32_t kQuality0Modifier = 0xA2814CC7;
inline constexpr uint32_t kQuality1Modifier = 0xF91DD38D;
inline constexpr uint32_t kQuality2Modifier = 0xA5C4F725;

// 0, 1 or 2 from the blip's first quality modifier; -1 when it has none.
int blipQuality(const Blip& blip);

}  // namespace sim
