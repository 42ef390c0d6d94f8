/*
 * Turns each ped of the world, in the world's ped order, into a map mark with its position, kind
 * and death, adding the name and quality of the blip attached to it.
 */
#include "sim/tool/map_marks.h"

#include <unordered_map>

#include "sim/tool/blip_quality.h"

namespace sim {

std::vector<MapMark> mapMarks(World& world) {
    // If several blips point at one ped, the last one iterated is kept.
    std::unordered_map<int32_t, const Blip*> blipByPed;
    for (const auto& [handle, blip] : world.blips()) {
        blipByPed[blip.entity] = &blip;
    }
    std::vector<MapMark> marks;
    for (const int32_t handle : world.pedOrder()) {
        const Ped& ped = *world.findPed(handle);
        MapMark mark;
        mark.x = ped.position.x;
        mark.y = ped.position.y;
        mark.human = ped.human;
        mark.dead = ped.dead;
        if (const auto it = blipByPed.find(handle); it != blipByPed.end()) {
            mark.hasBlip = true;
            mark.blipName = it->second->name;
            mark.blipQuality = blipQuality(*it->second);
        }
        marks.push_back(std::move(mark));
    }
    return marks;
}

}  // namespace sim
