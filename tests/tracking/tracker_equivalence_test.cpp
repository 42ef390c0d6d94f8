// The plug-in's tracker against the plain reference tracker, over randomised
// worlds: both must make the same native calls with the same arguments in the
// same order, frame by frame, and log the same lines. Only the order of the
// sweep's removeBlip calls may differ, since it is the order of a hash map.
// This is the guard for any change to the tracker made for speed.
#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "catalogue/animal_info.h"
#include "sim/natives.h"
#include "sim/sim_host.h"
#include "plugin/plugin_state.h"
#include "tests/support/game_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_persister.h"
#include "tests/support/reference_tracker.h"
#include "tests/tracking/native_hashes.h"
#include "tracking/tracker.h"

namespace {

// Twenty seeded worlds of 400 frames each for the plug-in test; the fault test runs seed 1 alone.
constexpr int kSeeds = 20;
constexpr int kFrames = 400;

// One native call as the game saw it: a removeBlip by the handle in its slot,
// a string argument by its text.
struct SeenCall {
    uint64_t hash;
    std::vector<uint64_t> args;
    std::string text;

    // The defaulted ordering compares hash, then arguments, then text. That lets compare sort the
    // sweep's calls and check them as multisets.
    friend auto operator<=>(const SeenCall&, const SeenCall&) = default;
};

// Names the call by the simulator's handler for its hash, or "?" when there is none. Arguments
// print in hex and any recorded text comes last.
std::string describe(const SeenCall& call) {
    const sim::NativeHandler* native = sim::findNative(call.hash);
    std::string text = fmt::format("{}(", native != nullptr ? native->name : "?");
    for (size_t i = 0; i < call.args.size(); ++i) {
        text += fmt::format("{}0x{:x}", i == 0 ? "" : ", ", call.args[i]);
    }
    return text + (call.text.empty() ? ")" : fmt::format(", \"{}\")", call.text));
}

std::string describe(std::span<const SeenCall> calls) {
    std::string text;
    for (const SeenCall& call : calls) {
        text += "\n    " + describe(call);
    }
    return text;
}

// What one tracker made of one frame.
struct FrameRecord {
    std::vector<SeenCall> calls;
    size_t sweepStart = 0;  // calls before the sweep (all of them for the tracker under test)
    std::vector<std::string> log;
    std::map<int32_t, int32_t> trackedPeds;
};

// A tracker that the comparison runs: the reference, or the plug-in's.
class TrackerUnderTest {
public:
    virtual ~TrackerUnderTest() = default;
    virtual void tick() = 0;
    virtual std::map<int32_t, int32_t> trackedPeds() const = 0;
};

// Wraps a ReferenceTracker so the comparison can drive it. The tracker is public so the test can
// register infos and set beforeSweep.
class Reference final : public TrackerUnderTest {
public:
    explicit Reference(ReferenceTracker::Fault fault = ReferenceTracker::Fault::None) : tracker(fault) {}
    void tick() override { tracker.tick(); }
    std::map<int32_t, int32_t> trackedPeds() const override { return tracker.trackedPeds(); }
    ReferenceTracker tracker;
};

// Drives the plug-in's tracker on the shared PluginState and reports its table as ped to blip
// handle, in the same form as the reference.
class Plugin final : public TrackerUnderTest {
public:
    explicit Plugin(PluginState& state) : state_(state) {}
    void tick() override { trackerTick(state_); }
    std::map<int32_t, int32_t> trackedPeds() const override {
        std::map<int32_t, int32_t> result;
        for (const auto& [ped, entry] : state_.trackedPeds) {
            result.emplace(ped, entry.blip);
        }
        return result;
    }

private:
    PluginState& state_;
};

// The animal types of the random worlds: tracked ones, catalogue types that
// are not tracked, the horses' type and values no type has.
constexpr std::array kTrackedTypes{AnimalType::AT_DEER,   AnimalType::AT_WOLF, AnimalType::AT_BEAR_BLACK,
                                   AnimalType::AT_RABBIT, AnimalType::AT_FOX,  AnimalType::AT_EAGLE};
constexpr std::array<uint32_t, 5> kOtherTypes{toValue(AnimalType::AT_CROW), toValue(AnimalType::AT_BAT), 0xF6DB2E94,
                                              0x0BADF00D, 0};

// Runs two trackers over the same random world, a copy each, and tells the
// first frame where the game would see a difference.
class Comparison {
public:
    // Only the reference's beforeSweep is hooked, so only its record splits its calls at the
    // sweep, and compare uses that split for both. Even seeds log at trace and odd seeds at info,
    // so both amounts of logging are compared. Thirty peds go into both world copies before the
    // first frame.
    Comparison(uint32_t seed, TrackerUnderTest& reference, ReferenceTracker& referenceTracker,
               TrackerUnderTest& other)
        : random_(seed), reference_(reference), other_(other), level_(seed % 2 == 0 ? spdlog::level::trace
                                                                                    : spdlog::level::info) {
        referenceTracker.beforeSweep = [this] { sweepStart_ = calls_.size(); };
        for (int i = 0; i < 30; ++i) {
            addPed();
        }
    }

    // Each frame runs the reference on the first world copy and the other tracker on the second,
    // compares the two records, then changes both copies alike. It returns the first frame that
    // differs.
    std::optional<std::string> firstDifference(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const FrameRecord expected = run(reference_, worlds_[0]);
            const FrameRecord actual = run(other_, worlds_[1]);
            if (auto difference = compare(expected, actual)) {
                return fmt::format("frame {}: {}", frame, *difference);
            }
            change();
        }
        return std::nullopt;
    }

    // Filters of the infos both trackers share change between frames.
    std::vector<AnimalInfo*> infos;

private:
    // Swaps this tracker's world copy into the host for the tick and back out afterwards, so each
    // copy evolves only under its own tracker.
    FrameRecord run(TrackerUnderTest& tracker, sim::World& world) {
        sim::Host& host = sim::host();
        std::swap(host.world, world);
        host.beginFrame();
        calls_.clear();
        sweepStart_ = std::nullopt;
        // Every native call made during the tick passes through see, which records it in calls_.
        host.setCallObserver([this](uint64_t hash, std::span<const uint64_t> args) { see(hash, args); });
        FrameRecord record;
        {
            const LogCapture log;
            // Sets the level on the capture's own logger, overriding its trace level with the
            // seed's level for this tick only.
            spdlog::default_logger()->set_level(level_);
            tracker.tick();
            record.log = log.formatted();
        }
        host.setCallObserver(nullptr);
        std::swap(host.world, world);
        record.calls = std::move(calls_);
        // When beforeSweep never ran, as for the plug-in's tracker or a tick that stopped at the
        // player checks, every call counts as before the sweep.
        record.sweepStart = sweepStart_.value_or(record.calls.size());
        record.trackedPeds = tracker.trackedPeds();
        return record;
    }

    void see(uint64_t hash, std::span<const uint64_t> args) {
        SeenCall call{hash, {args.begin(), args.end()}, {}};
        // removeBlip's argument is a pointer to the slot. The record keeps the handle in that slot
        // at call time, since the address differs between the two trackers. Text arguments, the
        // second of setBlipName and the first of getHashKey, are kept as their text with the
        // pointer zeroed.
        if (hash == kRemoveBlip) {
            call.args[0] = *reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(args[0]));
        } else if (hash == kSetBlipName || hash == kGetHashKey) {
            const size_t text = hash == kSetBlipName ? 1 : 0;
            call.text = reinterpret_cast<const char*>(static_cast<uintptr_t>(args[text]));
            call.args[text] = 0;
        }
        calls_.push_back(std::move(call));
    }

    // Calls before the expected sweep start must match one by one; the rest are compared as sorted
    // multisets. With 10 expected calls, a sweep start of 8 and 11 actual calls, the first 8 are
    // checked in order and the last 2 against the other 3. The formatted log lines and the tables
    // must then be equal, though only their sizes are reported.
    static std::optional<std::string> compare(const FrameRecord& expected, const FrameRecord& actual) {
        const std::span<const SeenCall> want(expected.calls);
        const std::span<const SeenCall> got(actual.calls);
        const size_t before = expected.sweepStart;
        for (size_t i = 0; i < std::min(before, got.size()); ++i) {
            if (want[i] != got[i]) {
                return fmt::format("call {}: expected {}, got {}", i, describe(want[i]), describe(got[i]));
            }
        }
        if (got.size() < before) {
            return fmt::format("missing calls from {}:{}", got.size(), describe(want.subspan(got.size())));
        }
        // The sweep runs in hash-map order: the same calls, in any order.
        std::vector<SeenCall> wantedSweep(want.begin() + static_cast<ptrdiff_t>(before), want.end());
        std::vector<SeenCall> sweep(got.begin() + static_cast<ptrdiff_t>(before), got.end());
        std::ranges::sort(wantedSweep);
        std::ranges::sort(sweep);
        if (sweep != wantedSweep) {
            return fmt::format("sweep: expected{}\n  got{}", describe(wantedSweep), describe(sweep));
        }
        if (actual.log != expected.log) {
            return fmt::format("log: expected {} lines, got {}", expected.log.size(), actual.log.size());
        }
        if (actual.trackedPeds != expected.trackedPeds) {
            return fmt::format("trackedPeds: expected {} entries, got {}", expected.trackedPeds.size(),
                               actual.trackedPeds.size());
        }
        return std::nullopt;
    }

    // Both bounds are inclusive. chance(50) is true for 50 of the 1000 values from 0 to 999, that
    // is 5%.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int perMille) { return between(0, 999) < perMille; }

    // Applies one change to both world copies. All random values are drawn before the call, so
    // both copies get the same values and the generator advances only once.
    template <class F>
    void forBoth(F&& change) {
        change(worlds_[0]);
        change(worlds_[1]);
    }

    // Draws one ped: 20% humans with a tracked model, 20% one of the other types and 60% a tracked
    // type. Quality runs from -1 to 3; about 5% are dead and 10% excluded.
    void addPed() {
        sim::Ped ped{.quality = between(-1, 3),
                     .dead = chance(50),
                     .excluded = chance(100),
                     .position = {float(between(-500, 500)), float(between(-500, 500)), float(between(0, 200))}};
        const int kind = between(0, 99);
        if (kind < 20) {
            ped.human = true;
            ped.model = toValue(kTrackedTypes[0]);
        } else if (kind < 40) {
            ped.model = kOtherTypes[static_cast<size_t>(between(0, kOtherTypes.size() - 1))];
        } else {
            ped.model = toValue(kTrackedTypes[static_cast<size_t>(between(0, kTrackedTypes.size() - 1))]);
        }
        forBoth([&ped](sim::World& world) { world.addPed(ped); });
    }

    // The world moves on between two frames, the same way in both copies.
    void change() {
        for (int arrivals = between(0, 3); arrivals > 0; --arrivals) {
            addPed();
        }
        // Peds are listed from the first copy, which holds the same handles as the second. Every
        // ped draws a roll, a position and a quality even when they go unused, so the number of
        // draws per ped does not depend on its roll.
        const std::vector<int32_t> peds = worlds_[0].pedOrder();
        for (const int32_t handle : peds) {
            const int roll = between(0, 999);
            const Vector3 position{float(between(-500, 500)), float(between(-500, 500)), float(between(0, 200))};
            const int quality = between(-1, 3);
            forBoth([&](sim::World& world) {
                sim::Ped& ped = *world.findPed(handle);
                // Out of 1000: 3% removed, 3% die, 1% revive, 2% get a new quality, 2% have
                // exclusion flipped, 39% move, and the rest stay as they are.
                if (roll < 30) {
                    world.removePed(handle);
                } else if (roll < 60) {
                    ped.dead = true;
                } else if (roll < 70) {
                    ped.dead = false;
                } else if (roll < 90) {
                    ped.quality = quality;
                } else if (roll < 110) {
                    ped.excluded = !ped.excluded;
                } else if (roll < 500) {
                    ped.position = position;
                }
            });
        }
        // The game drops a blip now and then on its own.
        std::vector<int32_t> blips;
        for (const auto& [handle, blip] : worlds_[0].blips()) {
            blips.push_back(handle);
        }
        // Sorted so the chance draws meet the blips in the same order, whatever order blips()
        // lists them in.
        std::ranges::sort(blips);
        for (const int32_t blip : blips) {
            if (chance(30)) {
                forBoth([blip](sim::World& world) { world.removeBlip(blip); });
            }
        }
        // In 5% of frames one shared info gets a new filter. Both trackers read the same
        // AnimalInfo, so neither world copy needs a matching change.
        if (chance(50)) {
            std::vector<IInfo*> changed;
            infos[static_cast<size_t>(between(0, static_cast<int>(infos.size()) - 1))]->applyParentQuality(
                QualityFilter(between(0, 8)), changed);
        }
        // Each player check fails in about 30% of frames, which covers the ticks that stop before
        // reading any ped.
        const bool pedExists = !chance(30);
        const bool active = !chance(30);
        forBoth([&](sim::World& world) {
            world.player.pedExists = pedExists;
            world.player.active = active;
        });
    }

    std::mt19937 random_;
    TrackerUnderTest& reference_;
    TrackerUnderTest& other_;
    spdlog::level::level_enum level_;
    std::array<sim::World, 2> worlds_;
    std::vector<SeenCall> calls_;
    std::optional<size_t> sweepStart_;
};

class TrackerEquivalenceTest : public testing::Test {
protected:
    TrackerEquivalenceTest() {
        // The host is reset and the settings are written into the fresh game folder before
        // PluginState is made.
        sim::host().reset();
        folder_.writeMinimalSettings();
        state_ = std::make_unique<PluginState>();
        // The start's save logs from the writer's thread; a frame's record must not catch it.
        state_->stateWriter.awaitSaves();
    }
    ~TrackerEquivalenceTest() override { sim::host().reset(); }

    // Both trackers ask the sprite hash once per process: each asks it here,
    // for a deer, outside any comparison.
    void askSpriteHashes() {
        AnimalInfo deer(AnimalType::AT_DEER, "Deer", QualityFilter(7), &persister_);
        Reference reference;
        reference.tracker.track(toValue(AnimalType::AT_DEER), &deer);
        state_->animalInfosByType.clear();
        state_->animalInfosByType.insert(toValue(AnimalType::AT_DEER), &deer);
        sim::host().world.addPed({.model = toValue(AnimalType::AT_DEER)});
        reference.tick();
        // Both ticks blip the deer and use up their one sprite-hash request. Clearing the world
        // and both tables afterwards leaves nothing of this tick for the comparisons.
        trackerTick(*state_);
        sim::host().world.clear();
        state_->trackedPeds.clear();
        state_->animalInfosByType.clear();
    }

    // Runs `reference` and `other` over one seed's world; the first difference, if any.
    std::optional<std::string> compare(uint32_t seed, Reference& reference, TrackerUnderTest& other) {
        state_->trackedPeds.clear();
        state_->animalInfosByType.clear();
        infos_.clear();
        // A generator of its own from the same seed draws each tracked type's filter, from 0 to 8,
        // apart from the Comparison's generator.
        std::mt19937 random(seed);
        Comparison comparison(seed, reference, reference.tracker, other);
        for (const AnimalType type : kTrackedTypes) {
            const auto filter = std::uniform_int_distribution<int>(0, 8)(random);
            auto& info = infos_.emplace_back(
                std::make_unique<AnimalInfo>(type, nameOf<AnimalType>(toValue(type)), QualityFilter(filter),
                                             &persister_));
            state_->animalInfosByType.insert(toValue(type), info.get());
            reference.tracker.track(toValue(type), info.get());
            // When the other tracker is also a reference, as in the fault test, it gets the same
            // infos. The plug-in's tracker reads them from animalInfosByType instead.
            if (Reference* faulty = dynamic_cast<Reference*>(&other)) {
                faulty->tracker.track(toValue(type), info.get());
            }
            comparison.infos.push_back(info.get());
        }
        return comparison.firstDifference(kFrames);
    }

    GameFolder folder_;
    RecordingPersister persister_;
    std::vector<std::unique_ptr<AnimalInfo>> infos_;
    std::unique_ptr<PluginState> state_;
};

TEST_F(TrackerEquivalenceTest, TrackerMakesTheReferencesNativeCallsInRandomWorlds) {
    // One Plugin serves every seed over the same state, since compare clears its tables first.
    // askSpriteHashes runs before any seed, so no compared frame asks getHashKey.
    Plugin plugin(*state_);
    askSpriteHashes();
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Reference reference;
        const auto difference = compare(seed, reference, plugin);
        // gtest builds the streamed message only when the expectation fails, so *difference is
        // read only when it holds a value.
        EXPECT_FALSE(difference) << *difference;
    }
}

// Each row runs a reference with one fault against a clean one over seed 1. The first three rows
// must show a difference. The sweep-order row must not, because compare checks the sweep's calls
// without regard to order.
TEST_F(TrackerEquivalenceTest, ComparisonFindsEveryDifferenceTheGameWouldSee) {
    using Fault = ReferenceTracker::Fault;
    struct Row {
        const char* name;
        Fault fault;
        bool differs;
    };
    const Row rows[] = {
        {"one setBlipCoords skipped", Fault::SkipsOneSetBlipCoords, true},
        {"the sweep removes the handle the game already cleared", Fault::KeepsTheRemovedHandle, true},
        {"two checks asked in the other order", Fault::AsksDeadBeforeExcluded, true},
        {"the sweep in another order", Fault::SweepsInAnotherOrder, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reference reference;
        Reference other(row.fault);
        askSpriteHashes();
        const auto difference = compare(1, reference, other);
        // value_or gives the failure message a text when the expected difference did not appear.
        EXPECT_EQ(difference.has_value(), row.differs) << difference.value_or("no difference");
    }
}

}  // namespace
