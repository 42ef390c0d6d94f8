// What one quality rotation of a main category costs: its filter pushed down
// to every category and animal below it, and all of them saved in one rewrite
// of the state file (the largest save a player can cause). Next to the floor:
// reading the state file and replacing it with the same bytes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "state/plugin_state.h"
#include "bench/bench_world.h"
#include "bench/file_floor.h"
#include "bench/write_counter.h"
#include "catalogue/category_info.h"

namespace {

// A started shipped game with its real log, and the main category with the most animals.
class RotatingGame {
public:
    RotatingGame() : state_(std::make_unique<PluginState>()) {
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

void BM_Rotation(benchmark::State& bench) {
    RotatingGame game;
    const WriteCount before = writeCount();
    for (auto _ : bench) {
        game.mainCategory().rotateQuality();
    }
    reportWrites(bench, before);
    bench.counters["infos changed"] = game.changedInfos();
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

BENCHMARK(BM_Rotation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotationFloor)->Unit(benchmark::kMillisecond);

}  // namespace
