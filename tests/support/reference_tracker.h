// The tracker written plainly, step by step as its rules read, with no care
// for speed: a sorted set of seen peds, standard hash maps, every log call
// made in full. The equivalence test holds the plug-in's tracker to it, native
// call by native call, so that the plug-in's can be made fast without the game
// seeing any difference.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

class AnimalInfo;

class ReferenceTracker {
public:
    // A mistake the reference can be told to make, so a test can show that
    // the comparison notices one.
    enum class Fault {
        None,
        SkipsOneSetBlipCoords,      // the third setBlipCoords call it would make
        KeepsTheRemovedHandle,      // the entry keeps the handle, not what the game left in the slot
        AsksDeadBeforeExcluded,     // the two checks before a new blip, swapped
        SweepsInAnotherOrder,       // not a mistake: the sweep's order is the hash map's
    };

    explicit ReferenceTracker(Fault fault = Fault::None) : fault_(fault) {}

    // Tracks `animalType` with `info` (not owned); the first info of a type stays.
    void track(uint32_t animalType, const AnimalInfo* info) { infosByType_.try_emplace(animalType, info); }
    // One tracker tick against the host.
    void tick();
    // Called once per tick that gets as far as the sweep, just before it.
    std::function<void()> beforeSweep;
    // Ped handle -> blip handle, in ped order.
    std::map<int32_t, int32_t> trackedPeds() const;

private:
    void updatePed(int32_t ped, std::set<int32_t>& seenPeds);
    void removeBlip(uint64_t& slot);

    Fault fault_;
    int setBlipCoordsCalls_ = 0;
    std::unordered_map<int32_t, uint64_t> trackedPeds_;  // ped -> its blip's handle in an 8-byte slot
    std::unordered_map<uint32_t, const AnimalInfo*> infosByType_;
};
