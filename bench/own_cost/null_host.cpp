#include "bench/own_cost/null_host.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host.h"

namespace null_host {
namespace {

constexpr int32_t kPlayerIndex = 0;
constexpr int32_t kPlayerPed = 1;
constexpr int32_t kFirstPed = 0x1000;
constexpr int32_t kFirstBlip = 0x100000;
constexpr size_t kMaxBlips = 8192;  // more than two ticks of 1024 peds can hold
constexpr uint32_t kSpriteHash = 0x4E3A2A0Bu;

// The game's side of the native calls: flat arrays indexed by handle.
struct Game {
    uint64_t hash = 0;
    std::array<uint64_t, 16> args{};
    size_t argCount = 0;
    std::array<uint64_t, 4> result{};
    uint64_t calls = 0;

    std::vector<Ped> peds;
    std::vector<int32_t> order;
    std::array<bool, kMaxBlips> blipAlive{};
    std::array<Vector3, kMaxBlips> blipPosition{};
    std::vector<int32_t> freeBlips;  // slots to hand out, the next one last
    size_t liveBlips = 0;
};

// One game per process; a global, so that a native call costs no guard check.
Game g;

int32_t asInt(uint64_t slot) { return static_cast<int32_t>(static_cast<uint32_t>(slot)); }

float asFloat(uint64_t slot) {
    const auto bits = static_cast<uint32_t>(slot);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The ped of a handle slot, or nullptr for a handle the game does not know.
Ped* pedAt(Game& g, uint64_t slot) {
    const auto index = static_cast<size_t>(static_cast<uint32_t>(asInt(slot) - kFirstPed));
    return index < g.peds.size() ? &g.peds[index] : nullptr;
}

// The blip slot of a handle, or kMaxBlips for a handle the game does not know.
size_t blipAt(uint64_t slot) {
    const auto index = static_cast<size_t>(static_cast<uint32_t>(asInt(slot) - kFirstBlip));
    return index < kMaxBlips ? index : kMaxBlips;
}

void answer(Game& g, uint32_t value) { g.result[0] = value; }

void answerFlag(Game& g, bool Ped::*flag, uint64_t slot) {
    const Ped* p = pedAt(g, slot);
    answer(g, p != nullptr && p->*flag ? 1u : 0u);
}

[[noreturn]] void unknownNative(uint64_t hash) {
    std::fprintf(stderr, "null host: unknown native 0x%016llx\n", static_cast<unsigned long long>(hash));
    std::abort();
}

void addBlip(Game& g) {
    if (g.freeBlips.empty()) {
        std::fprintf(stderr, "null host: out of blips\n");
        std::abort();
    }
    const int32_t index = g.freeBlips.back();
    g.freeBlips.pop_back();
    g.blipAlive[static_cast<size_t>(index)] = true;
    ++g.liveBlips;
    answer(g, static_cast<uint32_t>(kFirstBlip + index));
}

// The game clears the caller's handle variable; the low four bytes are the
// handle whatever width the variable has.
void removeBlip(Game& g) {
    auto* handle = reinterpret_cast<int32_t*>(static_cast<uintptr_t>(g.args[0]));
    const size_t index = blipAt(static_cast<uint32_t>(*handle));
    if (index < kMaxBlips && g.blipAlive[index]) {
        g.blipAlive[index] = false;
        --g.liveBlips;
        g.freeBlips.push_back(static_cast<int32_t>(index));
    }
    *handle = 0;
}

using Handler = void (*)(Game& g, const uint64_t* a);

struct Entry {
    uint64_t hash;
    Handler run;
};

Ped* pedOf(Game& g, const uint64_t* a) { return pedAt(g, a[0]); }

void answerVector(Game& g, const Vector3& at) {
    auto* bytes = reinterpret_cast<unsigned char*>(g.result.data());
    std::memcpy(bytes + 0, &at.x, sizeof(float));
    std::memcpy(bytes + 8, &at.y, sizeof(float));
    std::memcpy(bytes + 16, &at.z, sizeof(float));
}

// The natives the tracker and the start-up call, by hash.
constexpr Entry kNatives[] = {
    {0x217e9dc48139933d, [](Game& g, const uint64_t*) { answer(g, kPlayerIndex); }},  // getPlayerIndex
    {0x096275889b8e0ee0, [](Game& g, const uint64_t*) { answer(g, kPlayerPed); }},    // getPlayerPed
    {0xd42bd6eb2e0f1677,  // entityExists
     [](Game& g, const uint64_t* a) { answer(g, asInt(a[0]) == kPlayerPed || pedOf(g, a) != nullptr ? 1u : 0u); }},
    {0x7964097fce4c244b,  // isPlayerActive
     [](Game& g, const uint64_t* a) { answer(g, asInt(a[0]) == kPlayerIndex ? 1u : 0u); }},
    {0xdb917da5c6835fcc, [](Game& g, const uint64_t*) { answer(g, 0u); }},  // getGameLanguage
    {0xb980061da992779d, [](Game& g, const uint64_t* a) { answerFlag(g, &Ped::human, a[0]); }},  // isPedHuman
    {0x964000d355219fc0,  // getPedAnimalType
     [](Game& g, const uint64_t* a) {
         const Ped* p = pedOf(g, a);
         answer(g, p != nullptr ? p->animalType : 0u);
     }},
    {0x7bcc6087d130312a,  // getPedQuality
     [](Game& g, const uint64_t* a) {
         const Ped* p = pedOf(g, a);
         answer(g, p != nullptr ? static_cast<uint32_t>(p->quality) : 0u);
     }},
    {0x7d5b1f88e7504bba, [](Game& g, const uint64_t* a) { answerFlag(g, &Ped::dead, a[0]); }},      // isEntityDead
    {0x9fa00e2fc134a9d0, [](Game& g, const uint64_t* a) { answerFlag(g, &Ped::excluded, a[0]); }},  // isPedExcluded
    {0xa86d5f069399f44d,  // getEntityCoords
     [](Game& g, const uint64_t* a) {
         const Ped* p = pedOf(g, a);
         answerVector(g, p != nullptr ? p->position : Vector3{});
     }},
    {0xe9f676788f8d5e1e,  // blipExists
     [](Game& g, const uint64_t* a) {
         const size_t index = blipAt(a[0]);
         answer(g, index < kMaxBlips && g.blipAlive[index] ? 1u : 0u);
     }},
    {0x4ff674f5e23d49ce,  // setBlipCoords
     [](Game& g, const uint64_t* a) {
         const size_t index = blipAt(a[0]);
         if (index < kMaxBlips) {
             g.blipPosition[index] = {asFloat(a[1]), asFloat(a[2]), asFloat(a[3])};
         }
     }},
    {0x23f74c2fda6e7c61, [](Game& g, const uint64_t*) { addBlip(g); }},  // addBlipForEntity
    {0x662d364abf16de2f, [](Game&, const uint64_t*) {}},                 // addBlipModifier
    {0x74f74d3207ed525c, [](Game&, const uint64_t*) {}},                 // setBlipSprite
    {0xd38744167b2fa257, [](Game&, const uint64_t*) {}},                 // setBlipScale
    {0x9cb1a1623062f402, [](Game&, const uint64_t*) {}},                 // setBlipName
    {0xfd340785adf8cfb7, [](Game& g, const uint64_t*) { answer(g, kSpriteHash); }},  // getHashKey
    {0xf2c3c9da47aaa54a, [](Game& g, const uint64_t*) { removeBlip(g); }},          // removeBlip
};

// A multiplier that gives each hash above a slot of its own among 32.
constexpr uint64_t kSlotMultiplier = 0x63bc6601947678f5;
constexpr size_t slotOf(uint64_t hash) { return static_cast<size_t>((hash * kSlotMultiplier) >> 59); }

constexpr std::array<Entry, 32> placeNatives() {
    std::array<Entry, 32> table{};
    for (const Entry& entry : kNatives) {
        if (table[slotOf(entry.hash)].run != nullptr) {
            throw "two natives share a slot: choose another multiplier";
        }
        table[slotOf(entry.hash)] = entry;
    }
    return table;
}

constexpr std::array<Entry, 32> kTable = placeNatives();

}  // namespace

void reset() {
    g.calls = 0;
    g.peds.clear();
    g.order.clear();
    g.blipAlive.fill(false);
    g.liveBlips = 0;
    g.freeBlips.resize(kMaxBlips);
    for (size_t i = 0; i < kMaxBlips; ++i) {
        g.freeBlips[i] = static_cast<int32_t>(kMaxBlips - 1 - i);
    }
}

int32_t addPed(const Ped& ped) {
    const auto handle = static_cast<int32_t>(kFirstPed + static_cast<int32_t>(g.peds.size()));
    g.peds.push_back(ped);
    g.order.push_back(handle);
    return handle;
}

Ped& ped(int32_t handle) { return g.peds.at(static_cast<size_t>(handle - kFirstPed)); }

const std::vector<int32_t>& peds() { return g.order; }

size_t liveBlips() { return g.liveBlips; }

uint64_t nativeCalls() { return g.calls; }

}  // namespace null_host

// The host operations. The benchmark never registers or yields a script.
extern "C" {

void scriptRegister(void*, void (*)()) {}
void scriptUnregister(void*) {}
void keyboardHandlerRegister(KeyboardHandler) {}
void keyboardHandlerUnregister(KeyboardHandler) {}
void scriptWait(uint32_t) {}

void nativeInit(uint64_t hash) {
    null_host::g.hash = hash;
    null_host::g.argCount = 0;
}

void nativePush64(uint64_t value) { null_host::g.args[null_host::g.argCount++ & 15] = value; }

uint64_t* nativeCall() {
    using namespace null_host;
    ++g.calls;
    const Entry& entry = kTable[slotOf(g.hash)];
    if (entry.hash != g.hash) {
        unknownNative(g.hash);
    }
    entry.run(g, g.args.data());
    return g.result.data();
}

int worldGetAllPeds(int* peds, int capacity) {
    const auto& order = null_host::g.order;
    const int count = std::min(capacity, static_cast<int>(order.size()));
    std::copy_n(order.begin(), count, peds);
    return count;
}
}
