/*
 * Tests trackerTick against the simulated game host. Each test names the animal types to track
 * with track() and places peds in the simulated world. It then runs tick(), which starts a host
 * frame and calls trackerTick, and checks both the state's trackedPeds map and the blips the
 * simulated world holds. The host.calls() assertions count only the latest tick's natives, as the
 * zero count after a second tick shows. The fixture resets the shared host, builds a fresh
 * PluginState and empties its type lookup, so each test starts with no peds, no blips and no
 * tracked types.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "plugin/plugin_state.h"
#include "catalogue/animal_info.h"
#include "host/game_hash.h"
#include "sim/sim_host.h"
#include "tests/support/game_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_persister.h"
#include "tests/support/state_saver_probe.h"
#include "tests/tracking/native_hashes.h"
#include "tracking/tracker.h"

namespace {

// trackerTick makes at most these four calls before it gives up on a missing or inactive player,
// so tests that list a tick's calls skip this many from the start.
constexpr size_t kPlayerCheckCalls = 4;  // getPlayerIndex, getPlayerPed, entityExists, isPlayerActive
// The filter each tracked type gets unless a test passes its own; rotateQuality turns it to
// "none".
constexpr int32_t kAllQualities = 7;

// The smallest world: a plug-in state that tracks only the animals a test
// names, and the simulated game's peds.
class TrackerTest : public testing::Test {
protected:
    TrackerTest() {
        // sim::host() hands every test the same host, so it is reset before the new state is made.
        host.reset();
        folder.writeMinimalSettings();
        state = std::make_unique<PluginState>();
        // The start's save logs from the writer's thread; a tick's captured log must not catch it.
        awaitSaves(state->stateWriter);
        // Only the types a test registers through track() are known to the tracker.
        state->animalInfosByType.clear();
    }

    // `infos` owns each AnimalInfo and the lookup gets a raw pointer; unique_ptr keeps that
    // address stable when the vector grows.
    AnimalInfo& track(AnimalType type, std::string name, int32_t filter = kAllQualities) {
        auto& info = infos.emplace_back(
            std::make_unique<AnimalInfo>(type, std::move(name), QualityFilter(filter), &persister));
        state->animalInfosByType.insert(toValue(type), info.get());
        return *info;
    }

    int32_t addAnimal(AnimalType type, int32_t quality = 0, Vector3 at = {}) {
        // The ped's model is the AnimalType value, which the simulated getPedAnimalType answers
        // with.
        return host.world.addPed({.model = toValue(type), .quality = quality, .position = at});
    }

    void tick() {
        host.beginFrame();
        trackerTick(*state);
    }

    // The live blip the tracker keeps for `ped`, or nullptr.
    const sim::Blip* blipOf(int32_t ped) {
        // Null both for a ped the tracker does not track and for a tracked handle the world no
        // longer holds.
        const auto entry = state->trackedPeds.find(ped);
        return entry == state->trackedPeds.end() ? nullptr : host.world.findBlip(entry->second.blip);
    }

    sim::Host& host = sim::host();
    GameFolder folder;
    RecordingPersister persister;
    std::vector<std::unique_ptr<AnimalInfo>> infos;
    // Declared after `infos`, so it is destroyed first, while the AnimalInfo pointers it holds
    // still point at live objects.
    std::unique_ptr<PluginState> state;
};

TEST_F(TrackerTest, DeadAnimalLosesItsBlipInTheSameTick) {
    track(AnimalType::AT_DEER, "Deer");
    const int32_t dying = addAnimal(AnimalType::AT_DEER);
    const int32_t living = addAnimal(AnimalType::AT_DEER);
    // The first tick gives both deer a blip.
    tick();
    ASSERT_NE(blipOf(dying), nullptr);
    const int32_t dyingBlip = state->trackedPeds.at(dying).blip;

    host.world.findPed(dying)->dead = true;
    // updatePed sees the tracked ped dead and removes its blip, then the sweep erases the unseen
    // entry.
    tick();
    EXPECT_EQ(host.world.findBlip(dyingBlip), nullptr);
    EXPECT_FALSE(state->trackedPeds.contains(dying)) << "the sweep of the same tick erases the entry";
    // The sweep removes the already cleared handle once more; that must not touch other blips.
    EXPECT_EQ(host.calls().count(kRemoveBlip), 2u);
    EXPECT_NE(blipOf(living), nullptr);
    // Only the living deer's blip is left.
    EXPECT_EQ(host.world.blips().size(), 1u);
}

TEST_F(TrackerTest, RemoveBlipGetsAnEightByteSlotAndTheEntryKeepsWhatTheGameLeftThere) {
    track(AnimalType::AT_DEER, "Deer");
    const int32_t ped = addAnimal(AnimalType::AT_DEER);
    tick();
    const int32_t blip = state->trackedPeds.at(ped).blip;

    // What each removeBlip call finds behind its pointer, before the game writes there.
    std::vector<uint64_t> slots;
    host.setCallObserver([&slots](uint64_t hash, std::span<const uint64_t> args) {
        if (hash == kRemoveBlip) {
            ASSERT_EQ(args[0] % alignof(uint64_t), 0u) << "the slot is 8-byte aligned";
            slots.push_back(*reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(args[0])));
        }
    });
    // With handle h, the first removeBlip (from updatePed) sees h widened to 64 bits. The sweep's
    // call sees the 0 the game wrote back, giving {h, 0}.
    host.world.findPed(ped)->dead = true;
    tick();
    host.setCallObserver(nullptr);
    // The simulated game clears all 8 bytes; the sweep then passes on what it left.
    EXPECT_EQ(slots, (std::vector<uint64_t>{static_cast<uint32_t>(blip), 0}));
    EXPECT_EQ(host.world.findBlip(blip), nullptr);
}

TEST_F(TrackerTest, TurningATypeOffRemovesItsBlipsAndTurningItOnCreatesThemAgain) {
    AnimalInfo& deer = track(AnimalType::AT_DEER, "Deer");
    track(AnimalType::AT_WOLF, "Wolf");
    const std::vector<int32_t> deers{addAnimal(AnimalType::AT_DEER), addAnimal(AnimalType::AT_DEER)};
    const int32_t wolf = addAnimal(AnimalType::AT_WOLF);
    tick();

    deer.rotateQuality();  // all qualities -> none
    ASSERT_FALSE(deer.acceptsQuality(0));
    // The tracked deer fail the filter, so updatePed removes their blips and the sweep erases
    // them; the wolf is untouched.
    tick();
    for (const int32_t ped : deers) {
        EXPECT_FALSE(state->trackedPeds.contains(ped));
    }
    EXPECT_EQ(host.world.blips().size(), 1u);
    EXPECT_NE(blipOf(wolf), nullptr);

    deer.rotateQuality();  // none -> quality 0 and below
    // With no entries left, both deer count as new, pass the filter and get fresh blips.
    tick();
    for (const int32_t ped : deers) {
        ASSERT_NE(blipOf(ped), nullptr);
        EXPECT_EQ(blipOf(ped)->name, "Deer");
    }
    // Two deer and the wolf.
    EXPECT_EQ(host.world.blips().size(), 3u);
}

TEST_F(TrackerTest, PedThatLeavesTheListLosesItsBlipAtTheNextTick) {
    track(AnimalType::AT_DEER, "Deer");
    const int32_t ped = addAnimal(AnimalType::AT_DEER);
    tick();
    const int32_t blip = state->trackedPeds.at(ped).blip;

    host.world.removePed(ped);
    // The removed ped is not enumerated, so it is never marked seen and the sweep removes its
    // blip.
    tick();
    EXPECT_EQ(host.world.findBlip(blip), nullptr);
    EXPECT_TRUE(state->trackedPeds.empty());
}

TEST_F(TrackerTest, BlipTheGameRemovedIsSweptAndRecreatedAtTheNextTick) {
    track(AnimalType::AT_DEER, "Deer");
    const int32_t ped = addAnimal(AnimalType::AT_DEER);
    tick();
    host.world.removeBlip(state->trackedPeds.at(ped).blip);

    // blipExists is false, so updatePed returns without marking the entry seen, and the sweep
    // erases it.
    tick();
    EXPECT_FALSE(state->trackedPeds.contains(ped));
    EXPECT_EQ(host.calls().count(kAddBlipForEntity), 0u) << "the new blip waits for the next tick";

    // The ped is now untracked and wanted, so createBlip runs.
    tick();
    ASSERT_NE(blipOf(ped), nullptr);
    EXPECT_EQ(blipOf(ped)->entity, ped);
}

TEST_F(TrackerTest, NewBlipOnlyForAWantedLivingAnimalTheGameDoesNotExclude) {
    struct Row {
        const char* name;
        sim::Ped ped;
        bool blip;
    };
    const uint32_t deer = toValue(AnimalType::AT_DEER);
    const Row rows[] = {
        {"wanted", {.model = deer, .quality = 2}, true},
        {"a quality the filter does not want", {.model = deer, .quality = 1}, false},
        {"excluded by the game", {.model = deer, .quality = 2, .excluded = true}, false},
        {"dead when first seen", {.model = deer, .quality = 2, .dead = true}, false},
    };
    track(AnimalType::AT_DEER, "Deer", 4);  // quality 2 and above
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty world.
        host.world.clear();
        const int32_t ped = host.world.addPed(row.ped);
        tick();
        EXPECT_EQ(blipOf(ped) != nullptr, row.blip);
        EXPECT_EQ(host.world.blips().size(), row.blip ? 1u : 0u);
        // Dropping the wanted row's entry keeps its handle out of the next row's sweep.
        state->trackedPeds.clear();
    }
}

TEST_F(TrackerTest, BlipModifierShowsThePedsQuality) {
    struct Row {
        int32_t quality;
        uint32_t modifier;
    };
    // Qualities at or below 0 share one modifier, 1 has its own, and 2 and above share a third, as
    // qualityModifier picks them.
    const Row rows[] = {{-1, 0xA2814CC7}, {0, 0xA2814CC7}, {1, 0xF91DD38D}, {2, 0xA5C4F725}, {3, 0xA5C4F725}};
    track(AnimalType::AT_DEER, "Deer");
    std::vector<int32_t> peds;
    for (const Row& row : rows) {
        peds.push_back(addAnimal(AnimalType::AT_DEER, row.quality));
    }
    // The default filter accepts each of these five qualities, so every ped gets exactly one
    // modifier.
    tick();
    for (size_t i = 0; i < peds.size(); ++i) {
        SCOPED_TRACE("quality " + std::to_string(rows[i].quality));
        ASSERT_NE(blipOf(peds[i]), nullptr);
        EXPECT_EQ(blipOf(peds[i])->modifiers, std::vector<uint32_t>{rows[i].modifier});
    }
}

TEST_F(TrackerTest, BlipIsMadeAsTheAnimalsMapMarkerAndFollowsIt) {
    track(AnimalType::AT_DEER, "Deer");
    const int32_t ped = addAnimal(AnimalType::AT_DEER, 0, {10.0f, -20.0f, 30.5f});
    tick();
    const sim::Blip* blip = blipOf(ped);
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->style, 0x63351D54u);
    EXPECT_EQ(blip->entity, ped);
    EXPECT_EQ(blip->sprite, gameHash("blip_animal"));
    EXPECT_EQ(blip->scale, 0.8f);
    EXPECT_EQ(blip->name, "Deer");

    host.world.findPed(ped)->position = {11.0f, -21.0f, 31.5f};
    // A second deer forces another createBlip; getHashKey is still not called because the sprite
    // hash is cached in a static.
    addAnimal(AnimalType::AT_DEER);
    tick();
    EXPECT_EQ(host.calls().count(kGetHashKey), 0u) << "the sprite hash is asked once per process";
    blip = blipOf(ped);
    ASSERT_NE(blip, nullptr);
    // updatePed copies the ped's new coordinates onto its blip.
    EXPECT_EQ(blip->position.x, 11.0f);
    EXPECT_EQ(blip->position.y, -21.0f);
    EXPECT_EQ(blip->position.z, 31.5f);
}

TEST_F(TrackerTest, NothingHappensToBlipsWithoutALiveActivePlayer) {
    struct Row {
        const char* name;
        void (*leave)(sim::Player&);
    };
    const Row rows[] = {
        {"player's ped does not exist", [](sim::Player& p) { p.pedExists = false; }},
        {"player is not active", [](sim::Player& p) { p.active = false; }},
    };
    track(AnimalType::AT_DEER, "Deer");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.world.clear();
        state->trackedPeds.clear();
        const int32_t moving = addAnimal(AnimalType::AT_DEER);
        const int32_t dying = addAnimal(AnimalType::AT_DEER);
        tick();
        ASSERT_EQ(state->trackedPeds.size(), 2u);
        // A copy, compared after the tick to show the map is unchanged.
        const auto trackedBefore = state->trackedPeds;

        host.world.findPed(moving)->position = {5.0f, 5.0f, 5.0f};
        host.world.findPed(dying)->dead = true;
        // An untracked deer that would get a blip if the tick went on.
        addAnimal(AnimalType::AT_DEER);
        row.leave(host.world.player);
        tick();
        // With no ped the tick stops after entityExists, three calls; with an inactive player it
        // stops after isPlayerActive, four calls.
        EXPECT_LE(host.calls().size(), kPlayerCheckCalls);
        EXPECT_EQ(state->trackedPeds, trackedBefore);
        EXPECT_EQ(host.world.blips().size(), 2u);
        EXPECT_NE(blipOf(dying), nullptr);
        ASSERT_NE(blipOf(moving), nullptr);
        // Both deer were added at the origin.
        EXPECT_EQ(blipOf(moving)->position.x, 0.0f) << "the blip was not moved";
    }
}

TEST_F(TrackerTest, ReadingAThousandPedsOrMoreLogsAHint) {
    struct Row {
        int peds;
        std::string line;
    };
    const Row rows[] = {
        {999, "[trace] Read 999 peds in tick"},
        {1000, "[debug] Read 1000 peds in tick. Consider increasing the read ped count"},
        {1100, "[debug] Read 1024 peds in tick. Consider increasing the read ped count"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.peds);
        host.world.clear();
        for (int i = 0; i < row.peds; ++i) {
            // Humans cost one isPedHuman each and never get blips, so the only log line is the
            // read count.
            host.world.addPed({.human = true});
        }
        // Made just before the tick so only the tick's lines are caught.
        const LogCapture log;
        tick();
        EXPECT_EQ(log.formatted(), std::vector<std::string>{row.line});
        // With 1100 peds the read is capped at worldPedCapacity, which the expected line shows to
        // be 1024.
        EXPECT_EQ(host.calls().count(kIsPedHuman), static_cast<size_t>(std::min(row.peds, worldPedCapacity)));
    }
}

TEST_F(TrackerTest, GameGetsAnArrayOfZerosEveryTickWhateverTheLastTickRead) {
    // Large and small reads alternate, so a tick after a busy one must clear more slots than it
    // reads.
    const int rows[] = {50, 10, 0, 1100, 5, 1024, 3};
    for (const int peds : rows) {
        SCOPED_TRACE(std::to_string(peds) + " peds after the last tick's");
        host.world.clear();
        for (int i = 0; i < peds; ++i) {
            host.world.addPed({.human = true});
        }
        tick();
        EXPECT_EQ(host.pedSlotsNotZeroed(), 0);
    }
}

TEST_F(TrackerTest, PedThatIsNotATrackedAnimalCostsAtMostTwoNatives) {
    struct Row {
        const char* name;
        sim::Ped ped;
        std::vector<uint64_t> calls;
    };
    const Row rows[] = {
        {"human of a tracked animal type", {.model = toValue(AnimalType::AT_DEER), .human = true}, {kIsPedHuman}},
        {"untracked animal", {.model = toValue(AnimalType::AT_WOLF)}, {kIsPedHuman, kGetPedAnimalType}},
        {"horse", {.model = 0xF6DB2E94}, {kIsPedHuman, kGetPedAnimalType}},
    };
    track(AnimalType::AT_DEER, "Deer");
    // Mapping the horse type to the deer info shows the horse check comes before the lookup.
    state->animalInfosByType.insert(0xF6DB2E94, infos.back().get());  // even if it were known, it is skipped
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.world.clear();
        host.world.addPed(row.ped);
        tick();
        std::vector<uint64_t> calls;
        // Only the calls after the player checks are compared.
        for (size_t i = kPlayerCheckCalls; i < host.calls().size(); ++i) {
            calls.push_back(host.calls().hash(i));
        }
        EXPECT_EQ(calls, row.calls);
        EXPECT_TRUE(state->trackedPeds.empty());
    }
}

}  // namespace
