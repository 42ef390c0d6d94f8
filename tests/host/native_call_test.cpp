/*
 * Drives callNative against the simulated host and reads back the call log it keeps: each call's
 * hash and its argument slots, one slot per argument. Integers and floats are bit-encoded into
 * slots, while strings and pointers travel as addresses that the simulated game reads or writes
 * through. The template argument of callNative picks how the result is decoded. SetUp resets the
 * shared host, so each test's call indices start at its own first call.
 */
#include <gtest/gtest.h>

#include <bit>

#include "host/native.h"
#include "sim/sim_host.h"

namespace {

constexpr Native kSetBlipCoords{0x4ff674f5e23d49ce, "setBlipCoords"};
constexpr Native kGetEntityCoords{0xa86d5f069399f44d, "getEntityCoords"};
constexpr Native kSetBlipName{0x9cb1a1623062f402, "setBlipName"};
constexpr Native kRemoveBlip{0xf2c3c9da47aaa54a, "removeBlip"};
constexpr Native kIsPedHuman{0xb980061da992779d, "isPedHuman"};
constexpr Native kUnknown{0x1234, "unknown"};

class NativeCallTest : public testing::Test {
protected:
    // sim::host() is one shared instance, and the size checks below count calls from this reset
    // onward.
    void SetUp() override { sim::host().reset(); }
    sim::Host& host = sim::host();
};

TEST_F(NativeCallTest, ArgumentsAreEncodedIntoSlots) {
    // One call whose arguments are a negative int, two floats of either sign and a zero.
    callNative(kSetBlipCoords, int32_t{-2}, 1.5f, -0.25f, 0.0f);
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls().hash(0), kSetBlipCoords.hash);
    const auto args = host.calls().args(0);
    ASSERT_EQ(args.size(), 4u);
    // -2 in two's complement is 0xFFFFFFFE, and the slot compares equal to that 32-bit value, so
    // no sign bits fill its upper half.
    EXPECT_EQ(args[0], 0xFFFFFFFEu) << "a negative int is zero-extended";
    EXPECT_EQ(args[1], std::bit_cast<uint32_t>(1.5f));
    EXPECT_EQ(args[2], std::bit_cast<uint32_t>(-0.25f)) << "float bits sit in the low half only";
    EXPECT_EQ(args[3], 0u);
}

TEST_F(NativeCallTest, StringsAndInOutArgumentsTravelAsAddresses) {
    const int32_t blip = host.world.addBlip({});
    const char* name = "Deer";
    callNative(kSetBlipName, blip, name);
    EXPECT_EQ(host.calls().args(0)[1], reinterpret_cast<uintptr_t>(name));
    EXPECT_EQ(host.world.findBlip(blip)->name, "Deer");

    // Widened through uint32_t so the handle zero-extends like an int argument, and held in 64
    // bits because the call writes a whole slot back through the pointer.
    uint64_t handle = static_cast<uint32_t>(blip);
    callNative(kRemoveBlip, &handle);
    EXPECT_EQ(host.calls().args(1)[0], reinterpret_cast<uintptr_t>(&handle));
    EXPECT_EQ(handle, 0u) << "the game clears the caller's handle slot";
    EXPECT_EQ(host.world.findBlip(blip), nullptr);
}

TEST_F(NativeCallTest, ResultsAreDecodedByType) {
    const int32_t deer = host.world.addPed({.model = 0xE18F4BED, .position = {1.0f, -2.5f, 300.0f}});
    const int32_t human = host.world.addPed({.human = true});

    // The two bools become the slot values 1 and 0 checked below, and the result decodes into
    // three floats.
    const Vector3 at = callNative<Vector3>(kGetEntityCoords, deer, true, false);
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.y, -2.5f);
    EXPECT_EQ(at.z, 300.0f);
    EXPECT_EQ(host.calls().args(0)[1], 1u);
    EXPECT_EQ(host.calls().args(0)[2], 0u);

    EXPECT_TRUE(callNative<bool>(kIsPedHuman, human));
    EXPECT_FALSE(callNative<bool>(kIsPedHuman, deer));
}

TEST_F(NativeCallTest, UnknownHashOrWrongArgumentCountFailsLoudly) {
    // kUnknown's hash is one the simulated host does not know, and isPedHuman gets no argument
    // here though the later calls pass one; both calls must throw.
    EXPECT_THROW(callNative(kUnknown), std::logic_error);
    EXPECT_THROW(callNative(kIsPedHuman), std::logic_error);
}

}  // namespace
