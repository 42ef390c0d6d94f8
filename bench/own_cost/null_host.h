// A game that answers the tracker's natives from flat arrays in a few
// instructions: the host of the own-cost benchmark.
//
// Against the simulated host most of a tick is the host's hash-map dispatch,
// so the plug-in's share cannot be told apart. Here the host's part is small,
// and callgrind subtracts it exactly: everything below the nine host
// functions is the host's, everything else in a tick is the plug-in's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/native.h"

namespace null_host {

struct Ped {
    uint32_t animalType = 0;  // what the game's animal-type native answers
    int32_t quality = 0;
    bool human = false;
    bool dead = false;
    bool excluded = false;
    Vector3 position{};
};

// Forgets every ped and blip; the player exists and is active.
void reset();
// Adds a ped at the end of the enumeration order and returns its handle.
int32_t addPed(const Ped& ped);
// The ped with `handle`; it must have been added since the last reset.
Ped& ped(int32_t handle);
// Handles of every ped added since the last reset, in enumeration order.
const std::vector<int32_t>& peds();
// Blips that exist now.
size_t liveBlips();
// Native calls made since the last reset.
uint64_t nativeCalls();

}  // namespace null_host
