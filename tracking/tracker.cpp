#include "tracking/tracker.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "plugin/plugin_state.h"
#include "catalogue/animal_info.h"
#include "catalogue/animal_infos_by_type.h"
#include "host/host.h"
#include "host/native.h"

namespace {

constexpr Native kGetPlayerIndex{0x217e9dc48139933d, "getPlayerIndex"};
constexpr Native kGetPlayerPed{0x096275889b8e0ee0, "getPlayerPed"};
constexpr Native kEntityExists{0xd42bd6eb2e0f1677, "entityExists"};
constexpr Native kIsPlayerActive{0x7964097fce4c244b, "isPlayerActive"};
constexpr Native kIsPedHuman{0xb980061da992779d, "isPedHuman"};
// Answers the ped's animal-type hash (an AnimalType value), not its model hash.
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

constexpr uint32_t kHorseAnimalType = 0xF6DB2E94;  // "at_horse": enumerated like an animal, never given a blip
constexpr uint32_t kAnimalBlipStyle = 0x63351D54;  // blip style hash for addBlipForEntity
constexpr float kAnimalBlipScale = 0.8f;          // relative to the game's default blip size

// The blip modifier that shows a ped's pelt quality.
uint32_t qualityModifier(int quality) {
    if (quality <= 0) {
        return 0xA2814CC7;
    }
    return quality == 1 ? 0xF91DD38D : 0xA5C4F725;
}

// The game's hash of the "blip_animal" sprite, asked once per process.
uint32_t animalBlipSprite() {
    static const uint32_t sprite = callNative<uint32_t>(kGetHashKey, "blip_animal");
    return sprite;
}

// The ped array, kept between ticks so a frame allocates nothing. Only the
// script fiber ticks, so one instance serves. Not thread_local: a thread-local
// object with a destructor would pin the module in memory until the script's
// thread ends, and unloading could then not unregister it.
struct PedBuffer {
    // Handles are cleared in blocks of this many: a constant-size clear is a few vector stores.
    static constexpr int kClearBlock = 16;
    static_assert(worldPedCapacity % kClearBlock == 0);

    std::array<int, worldPedCapacity> handles{};  // ped handles as the game wrote them
    int written = 0;                              // handles the game wrote in the last tick
};

PedBuffer& pedBuffer() {
    static PedBuffer buffer;
    return buffer;
}

// What one tick works with.
struct Tick {
    PluginState& state;
    // The per-event lines' level, asked once: nothing changes it during a tick,
    // and a disabled line would otherwise cost a call into the logger per ped.
    bool tracing;
};

// Hands the game an 8-byte slot holding the handle, as the game's own scripts
// do: how wide the game writes through it is not documented. The handle the
// game leaves there goes back into `blip`.
void removeBlip(int32_t& blip) {
    uint64_t slot = static_cast<uint32_t>(blip);
    callNative(kRemoveBlip, &slot);
    blip = static_cast<int32_t>(static_cast<uint32_t>(slot));
}

void createBlip(const Tick& tick, int32_t ped, const AnimalInfo& info, int quality) {
    if (tick.tracing) {
        spdlog::trace("Creating new blip for ped {:x}:{}", ped, info.getName());
    }
    const int32_t blip = callNative<int32_t>(kAddBlipForEntity, kAnimalBlipStyle, ped);
    tick.state.trackedPeds.emplace(ped, TrackedBlip{blip, true, &info});
    callNative(kAddBlipModifier, blip, qualityModifier(quality));
    callNative(kSetBlipSprite, blip, animalBlipSprite(), true);
    callNative(kSetBlipScale, blip, kAnimalBlipScale);
    callNative(kSetBlipName, blip, info.getName().c_str());
}

// The work for one enumerated ped. Most peds read are humans or not tracked
// animals, so those cost at most two natives and one lookup.
void updatePed(const Tick& tick, int32_t ped) {
    if (callNative<bool>(kIsPedHuman, ped)) {
        return;
    }
    const auto animalType = callNative<uint32_t>(kGetPedAnimalType, ped);
    if (animalType == kHorseAnimalType) {
        return;
    }
    const AnimalInfo* info = tick.state.animalInfosByType.find(animalType);
    if (info == nullptr) {
        return;
    }
    const int quality = callNative<int32_t>(kGetPedQuality, ped);
    const bool accepted = info->acceptsQuality(quality);

    const auto tracked = tick.state.trackedPeds.find(ped);
    if (tracked != tick.state.trackedPeds.end()) {
        TrackedBlip& entry = tracked->second;
        if (accepted && !callNative<bool>(kIsEntityDead, ped)) {
            // A blip the game dropped is left to the sweep; a later tick makes a new one.
            if (!callNative<bool>(kBlipExists, entry.blip)) {
                return;
            }
            const auto at = callNative<Vector3>(kGetEntityCoords, ped, true, false);
            callNative(kSetBlipCoords, entry.blip, at.x, at.y, at.z);
            entry.seen = true;
            return;
        }
        if (tick.tracing) {
            spdlog::trace("Removing ped for entity that is either dead or no longer matching the quality filter ({})",
                          info->getName());
        }
        // The entry stays for the sweep, which erases it unless the ped was
        // seen earlier in this tick (a handle the game listed twice).
        removeBlip(entry.blip);
        return;
    }

    if (!accepted || callNative<bool>(kIsPedExcluded, ped) || callNative<bool>(kIsEntityDead, ped)) {
        return;
    }
    createBlip(tick, ped, *info, quality);
}

// Removes the blips of tracked peds that were not seen in this tick, and
// clears the mark of those that were, for the next tick. For a blip updatePed
// already removed, the stored handle is what the game left, 0; the game
// ignores removing handle 0, so the second call is harmless.
void sweep(const Tick& tick) {
    auto& trackedPeds = tick.state.trackedPeds;
    for (auto entry = trackedPeds.begin(); entry != trackedPeds.end();) {
        if (entry->second.seen) {
            entry->second.seen = false;
            ++entry;
            continue;
        }
        if (tick.tracing) {
            spdlog::trace("Removing no longer valid blip");
        }
        removeBlip(entry->second.blip);
        entry = trackedPeds.erase(entry);
    }
}

}  // namespace

void trackerTick(PluginState& state) {
    const auto player = callNative<int32_t>(kGetPlayerIndex);
    const auto playerPed = callNative<int32_t>(kGetPlayerPed);
    // Without a live, active player nothing is touched: blips stay as they are.
    if (!callNative<bool>(kEntityExists, playerPed) || !callNative<bool>(kIsPlayerActive, player)) {
        return;
    }

    // The game gets an array of zeros every tick. It writes only the handles it
    // counts, so clearing last tick's is enough, and costs nothing for the peds
    // a busy tick read and a quiet one did not.
    PedBuffer& peds = pedBuffer();
    for (int first = 0; first < peds.written; first += PedBuffer::kClearBlock) {
        std::fill_n(peds.handles.begin() + first, PedBuffer::kClearBlock, 0);
    }
    // A host that claims more handles than the array holds must not make us read past it.
    const int count = std::min(worldGetAllPeds(peds.handles.data(), worldPedCapacity), worldPedCapacity);
    peds.written = std::max(count, 0);
    const Tick tick{state, spdlog::should_log(spdlog::level::trace)};
    if (count >= 1000) {
        spdlog::debug("Read {} peds in tick. Consider increasing the read ped count", count);
    } else if (tick.tracing) {
        spdlog::trace("Read {} peds in tick", count);
    }

    for (int i = 0; i < count; ++i) {
        updatePed(tick, peds.handles[static_cast<size_t>(i)]);
    }
    sweep(tick);
}

void removeAllBlips(PluginState& state) {
    for (auto& entry : state.trackedPeds) {
        removeBlip(entry.second.blip);
    }
    state.trackedPeds.clear();
}

void renameBlips(const PluginState& state) {
    for (const auto& entry : state.trackedPeds) {
        const TrackedBlip& tracked = entry.second;
        if (tracked.info != nullptr && tracked.blip != 0) {
            callNative(kSetBlipName, tracked.blip, tracked.info->getName().c_str());
        }
    }
}
