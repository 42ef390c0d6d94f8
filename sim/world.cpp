/*
 * Peds and blips sit in hash maps keyed by handles from one counter, starting at 0x100 and shared
 * by both kinds, so a ped handle and a blip handle differ; pedOrder_ keeps the peds' enumeration
 * order beside the map.
 */
#include "sim/world.h"

#include <algorithm>

namespace sim {

int32_t World::addPed(const Ped& ped) {
    const int32_t handle = nextHandle_++;
    peds_.emplace(handle, ped);
    pedOrder_.push_back(handle);
    return handle;
}

void World::removePed(int32_t handle) {
    peds_.erase(handle);
    // This walks the whole order list; a handle that is not there changes neither container.
    std::erase(pedOrder_, handle);
}

Ped* World::findPed(int32_t handle) {
    const auto it = peds_.find(handle);
    return it == peds_.end() ? nullptr : &it->second;
}

int32_t World::addBlip(const Blip& blip) {
    const int32_t handle = nextHandle_++;
    blips_.emplace(handle, blip);
    return handle;
}

void World::removeBlip(int32_t handle) { blips_.erase(handle); }

Blip* World::findBlip(int32_t handle) {
    const auto it = blips_.find(handle);
    return it == blips_.end() ? nullptr : &it->second;
}

// This resets everything, the player, input and language included, and the handle counter too, so
// handles start again at 0x100.
void World::clear() { *this = World{}; }

}  // namespace sim
