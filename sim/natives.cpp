/*
 * Maps each native hash the simulated game answers to a handler that reads or changes the host's
 * world, input and drawing state. Arguments arrive as 64-bit slots; small helpers read the low 32
 * bits as an int, hash or float bits, the low byte as a color channel, or the whole slot as an
 * address. Results go to the first result slot, except vectors, which take three. Handlers that
 * name a ped or blip do nothing when the handle is unknown. The table is built on the first
 * lookup.
 */
#include "sim/natives.h"

#include <bit>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "host/game_hash.h"
#include "sim/sim_host.h"

namespace sim {
namespace {

// Only the low 32 bits carry an int: a slot whose low half is 0xFFFFFFFF reads as -1 whatever its
// upper half holds.
int32_t asInt(uint64_t slot) { return static_cast<int32_t>(static_cast<uint32_t>(slot)); }
uint32_t asHash(uint64_t slot) { return static_cast<uint32_t>(slot); }
// Floats travel as their bit pattern in the low 32 bits, so 1.0f arrives as 0x3F800000.
float asFloat(uint64_t slot) { return std::bit_cast<float>(static_cast<uint32_t>(slot)); }
const char* asText(uint64_t slot) { return reinterpret_cast<const char*>(static_cast<uintptr_t>(slot)); }
uint8_t asChannel(uint64_t slot) { return static_cast<uint8_t>(slot); }

// The whole first slot is assigned, zero-extending the value, so a caller reading 64 bits sees no
// leftover upper bits.
void answer(uint64_t* result, uint32_t value) { result[0] = value; }
// A bool is written as 1 or 0 in the full slot.
void answer(uint64_t* result, bool value) { result[0] = value ? 1 : 0; }

// Each component takes the first four bytes of its own 8-byte slot, at byte offsets 0, 8 and 16;
// the other four bytes of each slot are left as they were.
void answerVector(uint64_t* result, const Vector3& v) {
    auto* bytes = reinterpret_cast<unsigned char*>(result);
    std::memcpy(bytes + 0, &v.x, sizeof(float));
    std::memcpy(bytes + 8, &v.y, sizeof(float));
    std::memcpy(bytes + 16, &v.z, sizeof(float));
}

// Four consecutive slots in Rgba8's field order; each keeps only its low byte, so a slot holding
// 300 reads as 44.
Rgba8 colorAt(const uint64_t* args) {
    return {asChannel(args[0]), asChannel(args[1]), asChannel(args[2]), asChannel(args[3])};
}

// Runs f only when the handle names a ped of the world; otherwise the native does nothing and its
// result slot keeps whatever it held.
template <class F>
void withPed(Host& host, uint64_t slot, F&& f) {
    if (Ped* ped = host.world.findPed(asInt(slot))) {
        f(*ped);
    }
}

// Same rule as withPed, for blips: an unknown handle makes the native a no-op.
template <class F>
void withBlip(Host& host, uint64_t slot, F&& f) {
    if (Blip* blip = host.world.findBlip(asInt(slot))) {
        f(*blip);
    }
}

// Each entry gives the name used in records, the argument count calls must match, the handler, and
// optionally the text and slot masks; setBlipName's 0b10 marks its second argument as a text
// address.
const std::unordered_map<uint64_t, NativeHandler>& handlers() {
    using A = const uint64_t*;
    using R = uint64_t*;
    static const std::unordered_map<uint64_t, NativeHandler> table{
        // Player
        {0x217e9dc48139933d, {"getPlayerIndex", 0, [](Host& h, A, R r) { answer(r, uint32_t(h.world.player.index)); }}},
        {0x096275889b8e0ee0, {"getPlayerPed", 0, [](Host& h, A, R r) { answer(r, uint32_t(h.world.player.ped)); }}},
        {0xd42bd6eb2e0f1677,
         {"entityExists", 1,
          [](Host& h, A a, R r) {
              // The player's own ped is judged by the pedExists flag, not by the ped list; any
              // other handle exists only when findPed finds it.
              const int32_t entity = asInt(a[0]);
              answer(r, entity == h.world.player.ped ? h.world.player.pedExists : h.world.findPed(entity) != nullptr);
          }}},
        {0x7964097fce4c244b,
         {"isPlayerActive", 1,
          [](Host& h, A a, R r) { answer(r, h.world.player.active && asInt(a[0]) == h.world.player.index); }}},
        {0xdb917da5c6835fcc, {"getGameLanguage", 0, [](Host& h, A, R r) { answer(r, uint32_t(h.world.gameLanguage)); }}},
        // Peds
        {0xb980061da992779d,
         {"isPedHuman", 1, [](Host& h, A a, R r) { withPed(h, a[0], [&](Ped& p) { answer(r, p.human); }); }}},
        {0x964000d355219fc0,
         {"getPedAnimalType", 1, [](Host& h, A a, R r) { withPed(h, a[0], [&](Ped& p) { answer(r, p.model); }); }}},
        {0x7bcc6087d130312a,
         {"getPedQuality", 1,
          [](Host& h, A a, R r) { withPed(h, a[0], [&](Ped& p) { answer(r, uint32_t(p.quality)); }); }}},
        {0x7d5b1f88e7504bba,
         {"isEntityDead", 1, [](Host& h, A a, R r) { withPed(h, a[0], [&](Ped& p) { answer(r, p.dead); }); }}},
        {0x9fa00e2fc134a9d0,
         {"isPedExcluded", 1, [](Host& h, A a, R r) { withPed(h, a[0], [&](Ped& p) { answer(r, p.excluded); }); }}},
        {0xa86d5f069399f44d,
         {"getEntityCoords", 3,
          [](Host& h, A a, R r) { withPed(h, a[0], [&](Ped& p) { answerVector(r, p.position); }); }}},
        // Blips
        {0xe9f676788f8d5e1e,
         {"blipExists", 1, [](Host& h, A a, R r) { answer(r, h.world.findBlip(asInt(a[0])) != nullptr); }}},
        {0x23f74c2fda6e7c61,
         {"addBlipForEntity", 2,
          [](Host& h, A a, R r) {
              // The blip takes the style hash from argument 0 and the entity from argument 1.
              Blip blip;
              blip.style = asHash(a[0]);
              blip.entity = asInt(a[1]);
              // A blip starts where its ped stands; for a handle that names no ped it keeps Blip's
              // default position but is still added.
              if (const Ped* ped = h.world.findPed(blip.entity)) {
                  blip.position = ped->position;
              }
              // The handle addBlip returns is the native's answer, which later blip natives pass
              // back in argument 0.
              answer(r, uint32_t(h.world.addBlip(blip)));
          }}},
        {0x4ff674f5e23d49ce,
         {"setBlipCoords", 4,
          [](Host& h, A a, R) {
              // Arguments 1 to 3 are the three coordinates as float bits.
              withBlip(h, a[0], [&](Blip& b) { b.position = {asFloat(a[1]), asFloat(a[2]), asFloat(a[3])}; });
          }}},
        {0x662d364abf16de2f,
         {"addBlipModifier", 2,
          [](Host& h, A a, R) { withBlip(h, a[0], [&](Blip& b) { b.modifiers.push_back(asHash(a[1])); }); }}},
        {0x74f74d3207ed525c,
         {"setBlipSprite", 3, [](Host& h, A a, R) { withBlip(h, a[0], [&](Blip& b) { b.sprite = asHash(a[1]); }); }}},
        {0xd38744167b2fa257,
         {"setBlipScale", 2, [](Host& h, A a, R) { withBlip(h, a[0], [&](Blip& b) { b.scale = asFloat(a[1]); }); }}},
        {0x9cb1a1623062f402,
         {"setBlipName", 2, [](Host& h, A a, R) { withBlip(h, a[0], [&](Blip& b) { b.name = asText(a[1]); }); }, 0b10}},
        {0xf2c3c9da47aaa54a,
         {"removeBlip", 1,
          [](Host& h, A a, R) {
              // The game's scripts pass an 8-byte slot, and the game may write all of
              // it: clearing 8 bytes makes every test check that the plug-in's is that wide.
              auto* slot = reinterpret_cast<uint64_t*>(static_cast<uintptr_t>(a[0]));
              // Argument 0 is the address of the plug-in's handle slot, not the handle itself; the
              // handle is read from that slot before the slot is cleared.
              h.world.removeBlip(asInt(*slot));
              *slot = 0;
          },
          0, 0b1}},
        {0xfd340785adf8cfb7, {"getHashKey", 1, [](Host&, A a, R r) { answer(r, gameHash(asText(a[0]))); }, 0b1}},
        // Keyboard and controller
        {0x5f4b6931816e599b, {"disableAllControlActions", 1, [](Host& h, A, R) { h.world.input.disableAll(); }}},
        {0xfe99b66d079cf6bc,
         {"disableControlAction", 3, [](Host& h, A a, R) { h.world.input.disable(asHash(a[1])); }}},
        {0x351220255d64c155,
         {"enableControlAction", 3, [](Host& h, A a, R) { h.world.input.enable(asHash(a[1])); }}},
        {0x580417101ddb492f,
         {"isControlJustPressed", 2,
          [](Host& h, A a, R r) { answer(r, h.world.input.justPressed(asHash(a[1]), false)); }}},
        {0xf3a21bcd95725a4a,
         {"isControlPressed", 2, [](Host& h, A a, R r) { answer(r, h.world.input.pressed(asHash(a[1]), false)); }}},
        {0x91aef906bca88877,
         {"isDisabledControlJustPressed", 2,
          [](Host& h, A a, R r) { answer(r, h.world.input.justPressed(asHash(a[1]), true)); }}},
        {0xe2587f8cbbd87b1d,
         {"isDisabledControlPressed", 2,
          [](Host& h, A a, R r) { answer(r, h.world.input.pressed(asHash(a[1]), true)); }}},
        {0xa571d46727e2b718,
         {"isUsingKeyboardAndMouse", 1, [](Host& h, A, R r) { answer(r, h.world.input.usingKeyboard()); }}},
        {0x535384d6067ba42e,
         {"isPauseMenuActive", 0, [](Host& h, A, R r) { answer(r, h.world.input.pauseMenuOpen()); }}},
        // Drawing
        {0x405224591df02025,
         {"drawRectangle", 10,
          [](Host& h, A a, R) {
              // Four floats, then the color from slots 4 to 7, making the ten arguments.
              h.draw(DrawRect{asFloat(a[0]), asFloat(a[1]), asFloat(a[2]), asFloat(a[3]), colorAt(a + 4)});
          }}},
        {0xfa925ac00eb830b9,
         {"createVarString", 3,
          [](Host& h, A a, R r) { r[0] = reinterpret_cast<uintptr_t>(h.keepText(asText(a[2]))); }, 0b110}},
        {0x16794e044c9efb58,
         {"displayText", 3,
          [](Host& h, A a, R) {
              // The text is argument 0 and the position arguments 1 and 2; scale and color are the
              // host's values as setTextScale and setTextColor last left them, so they carry over
              // between calls.
              h.draw(DisplayText{asFloat(a[1]), asFloat(a[2]), asText(a[0]), h.textScaleX, h.textScaleY, h.textColor});
          },
          0b1}},
        {0xa1253a3c870b6843,
         {"setTextScale", 2,
          [](Host& h, A a, R) {
              // These values stay on the host until the next setTextScale and apply to every later
              // displayText.
              h.textScaleX = asFloat(a[0]);
              h.textScaleY = asFloat(a[1]);
          }}},
        {0x16fa5ce47f184f1e, {"setTextColor", 4, [](Host& h, A a, R) { h.textColor = colorAt(a); }}},
        {0xc9884ecade94cb34,
         {"drawSprite", 12,
          [](Host& h, A a, R) {
              // Two texts in slots 0 and 1, matching mask 0b11, six floats in slots 2 to 7, then
              // the color from slots 7 to 10; the twelfth argument is never read.
              h.draw(DrawSprite{asText(a[0]), asText(a[1]), asFloat(a[2]), asFloat(a[3]), asFloat(a[4]), asFloat(a[5]),
                                asFloat(a[6]), colorAt(a + 7)});
          },
          0b11}},
    };
    // A function-local static: built once, on the first call, with initialization the C++ runtime
    // makes thread-safe.
    return table;
}

}  // namespace

// The pointer refers into the static table, so it stays valid for the rest of the program.
const NativeHandler* findNative(uint64_t hash) {
    const auto& table = handlers();
    const auto it = table.find(hash);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace sim
