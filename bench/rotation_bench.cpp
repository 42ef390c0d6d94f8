// What one quality rotation of a main category costs the game's thread: its
// filter pushed down to every category and animal below it, and all of them
// handed to the state writer (the largest save a player can cause). Wall
// time, since waiting stalls the frame as much as working does. The save
// itself runs on the writer's thread: how long a press takes to reach the
// file is measured apart, next to the floor of reading the state file and
// replacing it with the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "plugin/plugin_state.h"
#include "bench/bench_world.h"
#include "bench/file_floor.h"
#include "bench/write_counter.h"
#include "catalogue/category_info.h"

namespace {

// A held key does not repeat in the menu: each rotation is a press of its own,
// and a player taps at most about ten times a second.
constexpr std::chrono::milliseconds kBetweenPresses{100};
// Presses timed per repetition: at a tenth of a second each, more would take long.
constexpr benchmark::IterationCount kPresses = 20;

// A started shipped game with its real log, and the main category with the most animals.
class RotatingGame {
public:
    RotatingGame() : state_(std::make_unique<PluginState>()) {
        // The start's save is on the disk long before a player's first press.
        state_->stateWriter.awaitSaves();
        size_t most = 0;
        for (const auto& info : state_->infos) {
            const size_t animals = info->getAnimalInfos().size();
            if (animals > most) {
                most = animals;
                mainCategory_ = info.get();
            }
        }
    }

    IInfo& mainCategory() { return *mainCategory_; }
    const PluginState& state() const { return *state_; }
    // Outside the timing, waits until the saves so far are on the disk and the
    // player's next press is due.
    void awaitNextPress(benchmark::State& bench, std::chrono::steady_clock::time_point pressed) {
        bench.PauseTiming();
        state_->stateWriter.awaitSaves();
        std::this_thread::sleep_until(pressed + kBetweenPresses);
        bench.ResumeTiming();
    }
    // Waits until the saves so far are on the disk; the time that took since `pressed`.
    std::chrono::steady_clock::duration awaitFile(std::chrono::steady_clock::time_point pressed) {
        state_->stateWriter.awaitSaves();
        return std::chrono::steady_clock::now() - pressed;
    }

    // Infos one rotation changes: the main category, its categories and their animals.
    double changedInfos() const {
        const auto& category = dynamic_cast<const CategoryInfo&>(*mainCategory_);
        return static_cast<double>(1 + category.children().size() + mainCategory_->getAnimalInfos().size());
    }

private:
    ShippedGame game_;
    GameLog log_;
    std::unique_ptr<PluginState> state_;
    IInfo* mainCategory_ = nullptr;
};

void reportWrites(benchmark::State& bench, const WriteCount& before) {
    const auto rotations = static_cast<double>(bench.iterations());
    bench.counters["writes/rotation"] = static_cast<double>(writeCount().writes - before.writes) / rotations;
    bench.counters["bytes written/rotation"] = static_cast<double>(writeCount().bytes - before.bytes) / rotations;
}

// Rotations as fast as a player can press.
void BM_Rotation(benchmark::State& bench) {
    RotatingGame game;
    const WriteCount before = writeCount();
    for (auto _ : bench) {
        const auto pressed = std::chrono::steady_clock::now();
        game.mainCategory().rotateQuality();
        game.awaitNextPress(bench, pressed);
    }
    reportWrites(bench, before);
    bench.counters["infos changed"] = game.changedInfos();
}

// The quantile `q` of `samples` in microseconds.
double quantileMicros(std::vector<std::chrono::steady_clock::duration> samples, double q) {
    std::ranges::sort(samples);
    const auto at = static_cast<size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
    return std::chrono::duration<double, std::micro>(samples.at(at)).count();
}

// From a press to the state file replaced by the save holding it, flushes
// included: the writer's thread wakes, reads, merges, writes and replaces.
void BM_PressToFile(benchmark::State& bench) {
    RotatingGame game;
    std::vector<std::chrono::steady_clock::duration> latencies;
    for (auto _ : bench) {
        const auto pressed = std::chrono::steady_clock::now();
        game.mainCategory().rotateQuality();
        latencies.push_back(game.awaitFile(pressed));
        std::this_thread::sleep_until(pressed + kBetweenPresses / 5);
    }
    bench.counters["p50 us"] = quantileMicros(latencies, 0.5);
    bench.counters["p99 us"] = quantileMicros(latencies, 0.99);
}

// For reference only, as no player can press this fast: saves in quicker
// succession than the disk takes them wait for the one before.
void BM_RotationBackToBack(benchmark::State& bench) {
    RotatingGame game;
    const WriteCount before = writeCount();
    for (auto _ : bench) {
        game.mainCategory().rotateQuality();
    }
    reportWrites(bench, before);
}

void BM_RotationFloor(benchmark::State& bench) {
    RotatingGame game;
    const auto& stateFile = game.state().options.stateFile();
    const WriteCount before = writeCount();
    for (auto _ : bench) {
        replaceWholeFile(stateFile, readWholeFile(stateFile));
    }
    reportWrites(bench, before);
}

BENCHMARK(BM_Rotation)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(kPresses);
// As many iterations as the benchmark it is the floor of, so their names pair.
BENCHMARK(BM_RotationFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kPresses);
BENCHMARK(BM_RotationBackToBack)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PressToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace
