/*
 * Maps a blip's first quality modifier to 0, 1 or 2, skipping other modifiers, and gives -1
 * without one.
 */
#include "sim/tool/blip_quality.h"

namespace sim {

int blipQuality(const Blip& blip) {
    for (const uint32_t modifier : blip.modifiers) {
        switch (modifier) {
            case kQuality0Modifier: return 0;
            case kQuality1Modifier: return 1;
            case kQuality2Modifier: return 2;
            default: break;
        }
    }
    return -1;
}

}  // namespace sim
