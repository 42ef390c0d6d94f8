// The peds of the world as marks on the screenshot's small map: where each
// stands, what it is, and the blip the plug-in put on it. Taken by
// brushwatch-sim at the frame it pictures.
#pragma once

#include <string>
#include <vector>

#include "sim/world.h"

namespace sim {

struct MapMark {
    float x = 0, y = 0;  // world coordinates
    bool human = false;
    bool dead = false;
    bool hasBlip = false;
    std::string blipName;
    int blipQuality = -1;  // 0, 1, 2; -1 without a quality modifier
};

std::vector<MapMark> mapMarks(World& world);

}  // namespace sim
