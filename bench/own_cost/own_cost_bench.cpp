// The tracker's own cost against the null host, per ped, for the mixes of
// peds a player meets, and for a frame that creates and one that removes
// 300 blips.
//
// Without arguments this is a Google Benchmark binary: time per tick against
// the null host, for reference only, since the machine may be shared. With
// `--measure MIX` it runs that mix's measured ticks once, for callgrind with
// --toggle-collect='*measuredTick*', and prints what they were as one JSON
// line; bench/run_benchmarks.sh subtracts the host functions' inclusive
// instructions from the total, which leaves exactly the plug-in's own.
#include <benchmark/benchmark.h>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/every_animal_tracked.h"
#include "bench/own_cost/null_host.h"
#include "catalogue/animal_type.h"
#include "plugin/plugin_state.h"
#include "tests/support/game_folder.h"
#include "tracking/tracker.h"

namespace {

constexpr uint32_t kHorseType = 0xF6DB2E94;    // skipped by the tracker before any lookup
constexpr uint32_t kUnknownType = 0x0BADF00D;  // no animal type has it: looked up and not found
constexpr int kMeasuredTicks = 10;             // under callgrind; the counts do not vary between ticks

// Which tick of a frame is measured.
enum class Frame {
    Steady,  // every wanted animal already has its blip
    Create,  // every ped is a wanted animal without a blip
    Remove,  // every ped is a tracked animal that died since the last tick
};

struct Mix {
    const char* name;
    int peds;
    Frame frame;
    null_host::Ped (*ped)(int i);  // the i-th ped of the mix
};

null_host::Ped trackedAnimal(int i) {
    const auto types = members<AnimalType>();
    return {.animalType = toValue(types[static_cast<size_t>(i) % types.size()].value),
            .quality = i % 3,
            .position = {float(i), float(-i), 100.0f}};
}

null_host::Ped human(int) { return {.human = true}; }

null_host::Ped unknownAnimal(int i) { return {.animalType = kUnknownType, .quality = i % 3}; }

// The simulated benchmarks' busy frame: 40% humans, 10% horses, 20%
// a type no animal has, 30% tracked animals of every type.
null_host::Ped benchMix(int i) {
    const int kind = i % 10;
    if (kind < 4) {
        return human(i);
    }
    if (kind == 4) {
        return {.animalType = kHorseType};
    }
    return kind < 7 ? unknownAnimal(i) : trackedAnimal(i);
}

constexpr Mix kMixes[] = {
    {"humans", 1024, Frame::Steady, human},
    {"unknown-type", 1024, Frame::Steady, unknownAnimal},
    {"bench-mix", 1024, Frame::Steady, benchMix},
    {"bench-mix-100", 100, Frame::Steady, benchMix},
    {"all-tracked", 1024, Frame::Steady, trackedAnimal},
    {"create-300", 300, Frame::Create, trackedAnimal},
    {"remove-300", 300, Frame::Remove, trackedAnimal},
};

// A plug-in state that tracks every animal type at every quality, in a null
// game with the mix's peds, at the shipped log level.
class OwnCostWorld {
public:
    explicit OwnCostWorld(const Mix& mix) : mix_(mix) {
        null_host::reset();
        spdlog::set_default_logger(
            std::make_shared<spdlog::logger>("own cost", std::make_shared<spdlog::sinks::null_sink_mt>()));
        folder_.writeMinimalSettings();
        state_ = std::make_unique<PluginState>();
        spdlog::set_level(spdlog::level::info);
        tracked_ = std::make_unique<EveryAnimalTracked>(*state_);
        for (int i = 0; i < mix.peds; ++i) {
            null_host::addPed(mix.ped(i));
        }
        if (mix.frame == Frame::Steady) {
            trackerTick(*state_);  // creates the blips; every later tick is steady
        }
    }

    // One frame: `measured` runs the measured tick, `unmeasured` wraps what
    // sets the world up around it.
    void frame(const std::function<void(PluginState&)>& measured,
               const std::function<void(const std::function<void()>&)>& unmeasured) {
        switch (mix_.frame) {
            case Frame::Steady:
                measured(*state_);
                break;
            case Frame::Create:
                measured(*state_);
                unmeasured([this] { removeAll(); });
                break;
            case Frame::Remove:
                unmeasured([this] {
                    trackerTick(*state_);
                    setDead(true);
                });
                measured(*state_);
                unmeasured([this] { setDead(false); });
                break;
        }
    }

    PluginState& state() { return *state_; }

private:
    void setDead(bool dead) {
        for (const int32_t handle : null_host::peds()) {
            null_host::ped(handle).dead = dead;
        }
    }
    // Lets every blip go through the tracker, so the next tick creates them anew.
    void removeAll() {
        setDead(true);
        trackerTick(*state_);
        setDead(false);
    }

    const Mix& mix_;
    GameFolder folder_;
    std::unique_ptr<PluginState> state_;
    std::unique_ptr<EveryAnimalTracked> tracked_;
};

// callgrind collects only inside this function.
[[gnu::noinline]] void measuredTick(PluginState& state) {
    trackerTick(state);
    benchmark::ClobberMemory();
}

int measure(std::string_view name) {
    for (const Mix& mix : kMixes) {
        if (name != mix.name) {
            continue;
        }
        OwnCostWorld world(mix);
        uint64_t natives = 0;
        for (int i = 0; i < kMeasuredTicks; ++i) {
            world.frame(
                [&natives](PluginState& state) {
                    const uint64_t before = null_host::nativeCalls();
                    measuredTick(state);
                    natives += null_host::nativeCalls() - before;
                },
                [](const std::function<void()>& setUp) { setUp(); });
        }
        std::printf("{\"mix\": \"%s\", \"peds\": %d, \"ticks\": %d, \"natives/tick\": %.1f, \"blips\": %zu}\n",
                    mix.name, mix.peds, kMeasuredTicks, static_cast<double>(natives) / kMeasuredTicks,
                    null_host::liveBlips());
        return 0;
    }
    std::fprintf(stderr, "unknown mix %.*s\n", static_cast<int>(name.size()), name.data());
    return 2;
}

void timeMix(benchmark::State& bench, const Mix& mix) {
    OwnCostWorld world(mix);
    for (auto _ : bench) {
        world.frame([](PluginState& state) { measuredTick(state); },
                    [&bench](const std::function<void()>& setUp) {
                        bench.PauseTiming();
                        setUp();
                        bench.ResumeTiming();
                    });
    }
    bench.counters["peds"] = mix.peds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--measure") {
        return measure(argv[2]);
    }
    for (const Mix& mix : kMixes) {
        benchmark::RegisterBenchmark((std::string("BM_OwnCost/") + mix.name).c_str(), timeMix, mix)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
