// What one tracker tick costs in a busy, steady frame, next to the floor: the
// same native calls made straight through the simulated host with no plug-in
// logic. bench/run_benchmarks.sh prints the ratio of the two.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>

#include <array>
#include <memory>
#include <vector>

#include "plugin/plugin_state.h"
#include "bench/bench_world.h"
#include "bench/every_animal_tracked.h"
#include "bench/native_replay.h"
#include "host/host.h"
#include "sim/sim_host.h"
#include "tests/support/game_folder.h"
#include "tracking/tracker.h"

namespace {

// A busy frame in steady state (see addSteadyPeds) whose tracked animals
// already carry their blips. Every animal type is tracked, so the lookup map
// has its real size.
class SteadyWorld {
public:
    explicit SteadyWorld(int pedCount) {
        sim::host().reset();
        useNullLogger();
        folder_.writeMinimalSettings();
        state_ = std::make_unique<PluginState>();
        state_->stateWriter.awaitSaves();  // no save of the writer's thread runs beside the measured ticks
        // The shipped log level: a tick then writes nothing, even at 1000 peds read.
        spdlog::set_level(spdlog::level::info);
        tracked_ = std::make_unique<EveryAnimalTracked>(*state_);
        addSteadyPeds(pedCount);
        trackerTick(*state_);  // creates the blips; every later tick is steady
        replay_ = std::make_unique<NativeReplay>([this] { trackerTick(*state_); });
    }

    PluginState& state() { return *state_; }
    // The native calls of one steady tick, in order.
    const NativeReplay& replay() const { return *replay_; }

private:
    GameFolder folder_;
    std::unique_ptr<PluginState> state_;
    std::unique_ptr<EveryAnimalTracked> tracked_;
    std::unique_ptr<NativeReplay> replay_;
};

void reportCounters(benchmark::State& bench, const SteadyWorld& world) {
    bench.counters["natives/tick"] = static_cast<double>(world.replay().size());
    bench.counters["peds"] = static_cast<double>(bench.range(0));
}

void BM_TrackerTick(benchmark::State& bench) {
    SteadyWorld world(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        trackerTick(world.state());
    }
    reportCounters(bench, world);
    bench.counters["blips"] = static_cast<double>(world.state().trackedPeds.size());
}

void BM_TrackerTickFloor(benchmark::State& bench) {
    SteadyWorld world(static_cast<int>(bench.range(0)));
    std::array<int, worldPedCapacity> peds{};
    for (auto _ : bench) {
        benchmark::DoNotOptimize(worldGetAllPeds(peds.data(), worldPedCapacity));
        world.replay().run();
    }
    reportCounters(bench, world);
}

BENCHMARK(BM_TrackerTick)->Arg(1024)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackerTickFloor)->Arg(1024)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
