/*
 * Runs one tracker tick the plain way. It reads the player and then all peds, and it gives each
 * tracked animal of an accepted quality a blip or moves the blip it already has. Afterwards it
 * removes the blip of every tracked ped the tick did not mark as seen. updatePed fills the seen
 * set that the sweep in tick reads. removeBlip hands the game the 8-byte slot stored in
 * trackedPeds_, so the game can write into it. Each Fault mode alters one step, so the comparison
 * can be shown to notice it.
 */
#include "tests/support/reference_tracker.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "catalogue/animal_info.h"
#include "host/host.h"
#include "host/native.h"

namespace {

// Its own table, on purpose: shared with the tracker, a wrong hash there would
// be made by both sides and the comparison would never see it.
constexpr Native kGetPlayerIndex{0x217e9dc48139933d, "getPlayerIndex"};
constexpr Native kGetPlayerPed{0x096275889b8e0ee0, "getPlayerPed"};
constexpr Native kEntityExists{0xd42bd6eb2e0f1677, "entityExists"};
constexpr Native kIsPlayerActive{0x7964097fce4c244b, "isPlayerActive"};
constexpr Native kIsPedHuman{0xb980061da992779d, "isPedHuman"};
constexpr Native kGetPedAnimalType{0x964000d355219fc0, "getPedAnimalType"};
constexpr Native kGetPedQuality{0x7bcc6087d130312a, "getPedQuality"};
constexpr Native kIsEntityDead{0x7d5b1f88e7504bba, "isEntityDead"};
constexpr Native kBlipExists{0xe9f676788f8d5e1e, "blipExists"};
constexpr Native kGetEntityCoords{0xa86d5f069399f44d, "getEntityCoords"};
constexpr Native kSetBlipCoords{0x4ff674f5e23d49ce, "setBlipCoords"};
constexpr Native kIsPedExcluded{0x9fa00e2fc134a9d0, "isPedExcluded"};
constexpr Native kAddBlipForEntity{0x23f74c2fda6e7c61, "addBlipForEntity"};
constexpr Native kAddBlipModifier{0x662d364abf16de2f, "addBlipModifier"};
constexpr Native kGetHashKey{0xfd340785adf8cfb7, "getHashKey"};
constexpr Native kSetBlipSprite{0x74f74d3207ed525c, "setBlipSprite"};
constexpr Native kSetBlipScale{0xd38744167b2fa257, "setBlipScale"};
constexpr Native kSetBlipName{0x9cb1a1623062f402, "setBlipName"};
constexpr Native kRemoveBlip{0xf2c3c9da47aaa54a, "removeBlip"};

// Size of the buffer handed to worldGetAllPeds. The returned count is clamped to it, and at 1000
// or more a debug line asks for a larger buffer.
constexpr int kPedCapacity = 1024;

// The blip handle a slot holds is its low 32 bits, read as signed: a slot of 0x00000000FFFFFFFE
// gives -2.
int32_t handleIn(uint64_t slot) { return static_cast<int32_t>(static_cast<uint32_t>(slot)); }

}  // namespace

void ReferenceTracker::tick() {
    const auto player = callNative<int32_t>(kGetPlayerIndex);
    const auto playerPed = callNative<int32_t>(kGetPlayerPed);
    // The player index and ped are both asked before either check, so these two calls appear even
    // in ticks that stop here. Neither stopping case reaches the sweep or beforeSweep.
    if (!callNative<bool>(kEntityExists, playerPed)) {
        return;
    }
    if (!callNative<bool>(kIsPlayerActive, player)) {
        return;
    }
    std::vector<int> peds(kPedCapacity, 0);
    const int count = std::min(worldGetAllPeds(peds.data(), kPedCapacity), kPedCapacity);
    if (count >= 1000) {
        spdlog::debug("Read {} peds in tick. Consider increasing the read ped count", count);
    } else {
        spdlog::trace("Read {} peds in tick", count);
    }
    // Peds kept or newly blipped this tick. Any tracked ped missing from it is removed by the
    // sweep below.
    std::set<int32_t> seenPeds;
    for (int i = 0; i < count; ++i) {
        updatePed(peds[static_cast<size_t>(i)], seenPeds);
    }
    // A test hook that runs only in ticks that passed both player checks. It marks where the
    // sweep's calls begin.
    if (beforeSweep) {
        beforeSweep();
    }
    // Handles are copied out first because the loop erases from trackedPeds_. Their order is the
    // unordered_map's iteration order, reversed under SweepsInAnotherOrder.
    std::vector<int32_t> order;
    for (const auto& [ped, slot] : trackedPeds_) {
        order.push_back(ped);
    }
    if (fault_ == Fault::SweepsInAnotherOrder) {
        std::ranges::reverse(order);
    }
    for (const int32_t ped : order) {
        if (seenPeds.contains(ped)) {
            continue;
        }
        spdlog::trace("Removing no longer valid blip");
        // The slot is passed by reference before erase, so the game writes into the live entry,
        // and the erase follows only after.
        removeBlip(trackedPeds_.at(ped));
        trackedPeds_.erase(ped);
    }
}

// Humans, one fixed animal type value and untracked types return before quality is asked, so a
// tracked ped that turns into one of these is swept. A tracked ped that stays accepted and alive
// has its blip moved and is kept. Otherwise its blip is removed here but the ped is not marked
// seen, so the sweep calls removeBlip again on whatever the game left in the slot, then erases the
// entry.
void ReferenceTracker::updatePed(int32_t ped, std::set<int32_t>& seenPeds) {
    if (callNative<bool>(kIsPedHuman, ped)) {
        return;
    }
    const auto animalType = callNative<uint32_t>(kGetPedAnimalType, ped);
    if (animalType == 0xF6DB2E94) {
        return;
    }
    const auto found = infosByType_.find(animalType);
    if (found == infosByType_.end()) {
        return;
    }
    const AnimalInfo& info = *found->second;
    const int quality = callNative<int32_t>(kGetPedQuality, ped);
    const bool accepted = info.acceptsQuality(quality);

    const auto tracked = trackedPeds_.find(ped);
    if (tracked != trackedPeds_.end()) {
        uint64_t& slot = tracked->second;
        if (accepted && !callNative<bool>(kIsEntityDead, ped)) {
            // When the game has already dropped the blip, the ped is neither moved nor marked
            // seen, so the sweep removes and erases it.
            if (!callNative<bool>(kBlipExists, handleIn(slot))) {
                return;
            }
            const auto at = callNative<Vector3>(kGetEntityCoords, ped, true, false);
            // Under SkipsOneSetBlipCoords the counter rises on every move and only the third move
            // is skipped. In any other mode the || short-circuits, so the counter stays 0.
            if (fault_ != Fault::SkipsOneSetBlipCoords || ++setBlipCoordsCalls_ != 3) {
                callNative(kSetBlipCoords, handleIn(slot), at.x, at.y, at.z);
            }
            seenPeds.insert(ped);
            return;
        }
        spdlog::trace("Removing ped for entity that is either dead or no longer matching the quality filter ({})",
                      info.getName());
        removeBlip(slot);
        return;
    }

    // A ped not yet tracked gets a blip only if it is accepted, not excluded and alive. The order
    // of the last two checks is itself compared call by call; AsksDeadBeforeExcluded swaps it.
    if (!accepted) {
        return;
    }
    if (fault_ == Fault::AsksDeadBeforeExcluded) {
        if (callNative<bool>(kIsEntityDead, ped) || callNative<bool>(kIsPedExcluded, ped)) {
            return;
        }
    } else if (callNative<bool>(kIsPedExcluded, ped) || callNative<bool>(kIsEntityDead, ped)) {
        return;
    }
    spdlog::trace("Creating new blip for ped {:x}:{}", ped, info.getName());
    const auto blip = callNative<int32_t>(kAddBlipForEntity, uint32_t{0x63351D54}, ped);
    // The returned handle is stored zero-extended in the 8-byte slot, and handleIn reads it back:
    // blip -2 is stored as 0xFFFFFFFE and read as -2.
    trackedPeds_.emplace(ped, static_cast<uint32_t>(blip));
    seenPeds.insert(ped);
    // The modifier is chosen by quality: one value for 0 or below, one for exactly 1 and one for 2
    // and above.
    const uint32_t modifier = quality <= 0 ? 0xA2814CC7 : (quality == 1 ? 0xF91DD38D : 0xA5C4F725);
    callNative(kAddBlipModifier, blip, modifier);
    // A function-local static, so the sprite hash is asked once per process. Only the first blip
    // of the whole run calls getHashKey.
    static const uint32_t sprite = callNative<uint32_t>(kGetHashKey, "blip_animal");
    callNative(kSetBlipSprite, blip, sprite, true);
    callNative(kSetBlipScale, blip, 0.8f);
    callNative(kSetBlipName, blip, info.getName().c_str());
}

// Passes the slot's address so the game can write into it. Under KeepsTheRemovedHandle a copy is
// passed instead: the game's write is lost and the slot keeps the old handle.
void ReferenceTracker::removeBlip(uint64_t& slot) {
    if (fault_ == Fault::KeepsTheRemovedHandle) {
        uint64_t copy = slot;
        callNative(kRemoveBlip, &copy);
        return;
    }
    callNative(kRemoveBlip, &slot);
}

// Turns each slot back into its 32-bit handle, ordered by ped, so the table can be compared with
// the plug-in's.
std::map<int32_t, int32_t> ReferenceTracker::trackedPeds() const {
    std::map<int32_t, int32_t> result;
    for (const auto& [ped, slot] : trackedPeds_) {
        result.emplace(ped, handleIn(slot));
    }
    return result;
}
