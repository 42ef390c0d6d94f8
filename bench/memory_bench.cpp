// What the plug-in keeps on the heap: the state a start-up leaves (the info
// tree, the menu tree, the lookup map and the bindings), and what a steady
// frame adds to it. A frame is the game's frame: controls, the open menus (the
// deepest stack) and the tracker over 1024 peds, next to the floor: the same
// frame's natives alone, whose allocations are the simulated host's own.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

#include "app/main_loop.h"
#include "plugin/plugin_state.h"
#include "bench/bench_world.h"
#include "bench/heap_counter.h"
#include "bench/native_replay.h"
#include "host/host.h"
#include "sim/sim_host.h"
#include "tracking/tracker.h"

namespace {

constexpr int kPeds = 1024;
// Frames run before measuring, so that every buffer has reached its size.
constexpr int kWarmUpFrames = 100;

double signedDifference(uint64_t after, uint64_t before) {
    return static_cast<double>(after) - static_cast<double>(before);
}

// Heap in use while a PluginState lives, minus the heap before it. The first
// state of the process also fills the process's caches (collation data, the
// logger's registry); later ones show what one state holds. run_benchmarks.sh
// runs this benchmark in a process of its own for that reason.
void BM_StartUpHeap(benchmark::State& bench) {
    ShippedGame game;
    useNullLogger();
    const HeapCount beforeFirst = heapCount();
    auto first = std::make_unique<PluginState>();
    first->stateWriter.awaitSaves();  // the start's save, on the writer's thread, is done and its heap freed
    bench.counters["heap after first start"] = signedDifference(heapCount().inUse, beforeFirst.inUse);
    first.reset();

    double held = 0;
    double allocations = 0;
    for (auto _ : bench) {
        const HeapCount before = heapCount();
        auto state = std::make_unique<PluginState>();
        state->stateWriter.awaitSaves();
        const HeapCount after = heapCount();
        held = signedDifference(after.inUse, before.inUse);
        allocations = signedDifference(after.allocations, before.allocations);
    }
    bench.counters["heap held by state"] = held;
    bench.counters["allocs/start"] = allocations;
}

// A shipped game in steady state: 1024 peds whose wanted animals carry their
// blips, and the deepest menu stack open.
class SteadyGame {
public:
    SteadyGame() {
        useNullLogger();
        state_ = std::make_unique<PluginState>();
        state_->stateWriter.awaitSaves();  // no save of the writer's thread runs beside the measured frames
        addSteadyPeds(kPeds);
        openDeepestMenus(*state_);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            frame();
        }
        replay_ = std::make_unique<NativeReplay>([this] { runFrame(*state_); });
    }

    void frame() {
        sim::host().beginFrame();
        runFrame(*state_);
    }
    void floorFrame() {
        sim::host().beginFrame();
        benchmark::DoNotOptimize(worldGetAllPeds(peds_.data(), worldPedCapacity));
        replay_->run();
    }
    double natives() const { return static_cast<double>(replay_->size()); }

private:
    ShippedGame game_;
    std::unique_ptr<PluginState> state_;
    std::unique_ptr<NativeReplay> replay_;
    std::array<int, worldPedCapacity> peds_{};
};

template <class Frame>
void measureFrames(benchmark::State& bench, SteadyGame& game, Frame frame) {
    const HeapCount before = heapCount();
    for (auto _ : bench) {
        frame();
    }
    const HeapCount after = heapCount();
    const auto frames = static_cast<double>(bench.iterations());
    bench.counters["allocs/frame"] = signedDifference(after.allocations, before.allocations) / frames;
    bench.counters["heap growth/frame"] = signedDifference(after.inUse, before.inUse) / frames;
    bench.counters["natives/frame"] = game.natives();
}

void BM_Frame(benchmark::State& bench) {
    SteadyGame game;
    measureFrames(bench, game, [&game] { game.frame(); });
}

void BM_FrameFloor(benchmark::State& bench) {
    SteadyGame game;
    // The floor's frames warm up the host's buffers for its own call pattern.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game.floorFrame();
    }
    measureFrames(bench, game, [&game] { game.floorFrame(); });
}

BENCHMARK(BM_StartUpHeap)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
