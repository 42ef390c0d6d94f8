// Hours of play squeezed into many frames: a world that changes at random
// under a seeded generator and random key presses driving the menu, with the
// blips, the state file and the heap checked after every frame.
//
// BW_SOAK_FRAMES sets the number of frames (a short run by default; 200000 or
// more for the full run).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/quality_filter.h"
#include "config/info_loader.h"
#include "config/ini_options.h"
#include "plugin/state_writer.h"
#include "tests/app/reliability_world.h"
#include "tests/support/filter_snapshot.h"
#include "tests/support/heap_usage.h"
#include "tests/support/simulated_game.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultFrames = 20'000;
// Models the tracker must skip whatever the catalogue says.
constexpr uint32_t kIgnoredModel = 0xF6DB2E94;
// Far more than a flat heap ever moves by; a leak of a few dozen bytes per
// frame exceeds it in a full run.
constexpr size_t kHeapGrowthBound = 4u << 20;

int soakFrames() {
    const char* text = std::getenv("BW_SOAK_FRAMES");
    const int frames = text == nullptr ? 0 : std::atoi(text);
    return frames > 0 ? frames : kDefaultFrames;
}

// The keys the shipped settings bind: F9, the arrows, Enter and Backspace,
// with the menu key rarer than the rest.
constexpr std::array<uint32_t, 12> kKeys{0x78, 0x25, 0x26, 0x27, 0x28, 0x26, 0x28, 0x0D, 0x0D, 0x0D, 0x08, 0x08};

// The world the soak plays in and what the game did to it before a frame.
class ChangingWorld {
public:
    ChangingWorld(sim::World& world, uint32_t seed) : world_(world), random_(seed) {
        const auto& tracked = animalTypeCategory();
        for (const auto& [type, category] : tracked) {
            if (tracked_.size() < 24 && random_() % 8 == 0) {
                tracked_.push_back(toValue(type));
            }
        }
        for (const auto& member : members<AnimalType>()) {
            if (!tracked.contains(member.value) && untracked_.size() < 6) {
                untracked_.push_back(toValue(member.value));
            }
        }
        untracked_.push_back(kIgnoredModel);
        untracked_.push_back(0x12345678);
    }

    // Changes the world the way the game might between two frames.
    void change() {
        // Without the player the tracker does not look, so drops wait for the next frame it does.
        if (playerPresent()) {
            blipsDroppedByGame_.clear();
        }
        if (missingFrames_ > 0 && --missingFrames_ == 0) {
            world_.player.pedExists = true;
            world_.player.active = true;
        } else if (missingFrames_ == 0 && chance(500)) {
            missingFrames_ = 1 + static_cast<int>(random_() % 60);
            (random_() % 2 == 0 ? world_.player.pedExists : world_.player.active) = false;
        }
        const size_t population = world_.pedOrder().size();
        if (population < 250 && chance(3)) {
            spawn();
        }
        if (population > 0 && chance(population > 150 ? 3 : 6)) {
            world_.removePed(anyPed());
        }
        if (population > 0 && chance(20)) {
            world_.findPed(anyPed())->dead = true;
        }
        if (population > 0 && chance(10)) {
            world_.findPed(anyPed())->quality = static_cast<int32_t>(random_() % 4) - 1;
        }
        for (int moves = 0; population > 0 && moves < 3; ++moves) {
            world_.findPed(anyPed())->position.x += 1.5f;
        }
        if (!world_.blips().empty() && chance(40)) {
            auto blip = world_.blips().begin();
            std::advance(blip, random_() % world_.blips().size());
            blipsDroppedByGame_.insert(blip->second.entity);
            world_.removeBlip(blip->first);
        }
    }

    // A key to tap before the next frame, or 0.
    uint32_t key() { return chance(4) ? kKeys[random_() % kKeys.size()] : 0; }

    bool playerPresent() const { return world_.player.pedExists && world_.player.active; }
    // Peds whose blip the game dropped since the last frame the tracker looked.
    const std::unordered_set<int32_t>& blipsDroppedByGame() const { return blipsDroppedByGame_; }

private:
    bool chance(uint32_t oneIn) { return random_() % oneIn == 0; }
    int32_t anyPed() { return world_.pedOrder()[random_() % world_.pedOrder().size()]; }

    void spawn() {
        sim::Ped ped;
        const uint32_t kind = random_() % 10;
        ped.model = kind < 7 ? tracked_[random_() % tracked_.size()] : untracked_[random_() % untracked_.size()];
        ped.human = kind == 9;
        ped.excluded = random_() % 25 == 0;
        ped.dead = random_() % 40 == 0;
        ped.quality = static_cast<int32_t>(random_() % 4) - 1;
        ped.position = {static_cast<float>(random_() % 2000), static_cast<float>(random_() % 2000), 40.0f};
        world_.addPed(ped);
    }

    sim::World& world_;
    std::mt19937 random_;
    std::vector<uint32_t> tracked_;
    std::vector<uint32_t> untracked_;
    std::unordered_set<int32_t> blipsDroppedByGame_;
    int missingFrames_ = 0;
};

// Whether the tracker should have left a blip on `ped`, going by the filters on disk.
bool wanted(const sim::Ped& ped, const FilterSnapshot& filters) {
    if (ped.human || ped.dead || ped.excluded || ped.model == kIgnoredModel) {
        return false;
    }
    const auto filter = filters.find("ANIMAL_RARITY/" + std::to_string(ped.model));
    return filter != filters.end() && QualityFilter(filter->second).accepts(ped.quality);
}

// The first broken invariant of the world after a frame, or "". `blipsBefore`
// maps each ped to its blip as the frame found them.
std::string checkBlips(sim::World& world, const ChangingWorld& changes, const FilterSnapshot& filters,
                       const std::unordered_map<int32_t, int32_t>& blipsBefore) {
    std::unordered_map<int32_t, int32_t> blipOfPed;
    for (const auto& [handle, blip] : world.blips()) {
        if (!blipOfPed.emplace(blip.entity, handle).second) {
            return "ped " + std::to_string(blip.entity) + " has two blips";
        }
    }
    if (!changes.playerPresent()) {
        // Without the player nothing may be touched: the blips are those of the frame before.
        for (const auto& [ped, handle] : blipOfPed) {
            const auto before = blipsBefore.find(ped);
            if (before == blipsBefore.end() || before->second != handle) {
                return "blip " + std::to_string(handle) + " changed while the player was missing";
            }
        }
        return blipOfPed.size() == blipsBefore.size() ? "" : "a blip was removed while the player was missing";
    }
    for (const auto& [ped, handle] : blipOfPed) {
        const sim::Ped* found = world.findPed(ped);
        if (found == nullptr) {
            return "blip " + std::to_string(handle) + " of a ped no longer in the world";
        }
        if (world.findBlip(handle)->position.x != found->position.x) {
            return "blip " + std::to_string(handle) + " does not follow its ped";
        }
    }
    for (const int32_t handle : world.pedOrder()) {
        const bool expected = wanted(*world.findPed(handle), filters) && !changes.blipsDroppedByGame().contains(handle);
        if (blipOfPed.contains(handle) != expected) {
            return "ped " + std::to_string(handle) + (expected ? " is wanted but has no blip" : " has an unwanted blip");
        }
    }
    return "";
}

// The first fault of the state file on disk, or "", and its filters.
// `changes` counts the reads that found filters other than the last ones.
std::string checkStateFile(FilterSnapshot& filters, int& changes) {
    StateFileReading reading = readStateFile(kStateFile);
    if (!reading.problems.empty()) {
        return reading.problems.front();
    }
    for (const std::string& key : catalogueKeys()) {
        if (!reading.filters.contains(key)) {
            return key + " is missing from the state file";
        }
    }
    if (reading.filters != filters) {
        ++changes;
        filters = std::move(reading.filters);
    }
    return "";
}

TEST(Soak, LongPlayKeepsBlipsStateFileAndHeapSound) {
    const int frames = soakFrames();
    const int warmUp = std::min(frames / 10, 2000);
    SimulatedGame game;
    fs::copy(BW_DATA_DIR, game.folder().path() / "Brushwatch", fs::copy_options::recursive);
    ChangingWorld changes(game.world(), 20240611);

    ASSERT_TRUE(game.runFrames(1)) << game.host().scriptError();
    game.awaitSaves();
    FilterSnapshot filters;
    int savesSeen = 0;
    size_t mostBlips = 0;
    ASSERT_EQ(checkStateFile(filters, savesSeen), "");

    size_t heapAfterWarmUp = 0;
    size_t peakHeap = 0;
    std::unordered_map<int32_t, int32_t> blipsBefore;
    for (int frame = 1; frame < frames; ++frame) {
        changes.change();
        // Taken after the game's own changes: the frame alone is checked.
        blipsBefore.clear();
        for (const auto& [handle, blip] : game.world().blips()) {
            blipsBefore.emplace(blip.entity, handle);
        }
        const uint32_t key = changes.key();
        if (key != 0) {
            game.tapKey(key);
        }
        ASSERT_TRUE(game.runFrames(1)) << "frame " << frame << ": " << game.host().scriptError();
        if (key != 0) {
            game.awaitSaves();
            ASSERT_EQ(checkStateFile(filters, savesSeen), "") << "frame " << frame;
        }
        ASSERT_EQ(checkBlips(game.world(), changes, filters, blipsBefore), "") << "frame " << frame;
        mostBlips = std::max(mostBlips, game.world().blips().size());
        if (frame == warmUp) {
            heapAfterWarmUp = heapBytesInUse();
        }
        if (frame % 64 == 0) {
            peakHeap = std::max(peakHeap, heapBytesInUse());
        }
    }
    const size_t heapAtEnd = heapBytesInUse();
    RecordProperty("frames", frames);
    RecordProperty("peak_heap_bytes", std::to_string(std::max(peakHeap, heapAtEnd)));
    std::printf("soak: %d frames, %d filter changes saved, up to %zu blips; heap %zu bytes after warm-up, %zu at "
                "the end, peak %zu\n",
                frames, savesSeen, mostBlips, heapAfterWarmUp, heapAtEnd, std::max(peakHeap, heapAtEnd));
    EXPECT_LT(heapAtEnd, heapAfterWarmUp + kHeapGrowthBound);

    // What the last run saved must come back, entry for entry, at the next start.
    game.host().stopScript();
    reliability::quietLog();
    ASSERT_EQ(checkStateFile(filters, savesSeen), "");
    IniOptions options("Brushwatch/Brushwatch.ini");
    StateWriter writer(options);
    EXPECT_EQ(snapshotOf(loadInfos(options, writer)), filters);
}

}  // namespace
