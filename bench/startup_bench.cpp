// What the plug-in's start-up costs the game's thread: constructing
// PluginState from the shipped files (settings, language file, the saved state
// read and handed back to the writer once, key bindings, the menu tree sorted
// by collation), next to the floor: reading the same three files and replacing
// the state file once; and the same start while another copy of the game holds
// the state file's lock, as a hung copy does. Wall time, since the game waits
// for the disk as much as for the work; the save runs on the writer's thread,
// and the state's destruction, untimed, waits for it.
//
// A usual start: the state file is there from an earlier start. The log goes to
// Brushwatch/log.txt as in the game, starting at debug until the settings set
// the level, as it does at every start.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "statefile/state_lock.h"
#include "platform/file_lock.h"
#include "plugin/plugin_state.h"
#include "bench/bench_world.h"
#include "bench/file_floor.h"
#include "bench/heap_counter.h"
#include "bench/write_counter.h"

namespace {

// A game starts long after the last run's save reached the disk; a tenth of a
// second lets the disk settle, as it has by then.
constexpr std::chrono::milliseconds kSinceLastSave{100};
// Starts timed per repetition: at a tenth of a second each, more would take long.
constexpr benchmark::IterationCount kStarts = 20;

// The level a fresh ScriptMain starts PluginState with.
void startLogLevel() {
    spdlog::set_level(spdlog::level::debug);
    spdlog::flush_on(spdlog::level::debug);
}

// A shipped game folder after one start, with the real log, and the files a
// start reads.
class StartedGame {
public:
    StartedGame() {
        const PluginState state;
        languageFile_ = state.options.languageFile();
        stateFile_ = state.options.stateFile();
    }

    const std::filesystem::path& settingsFile() const { return settingsFile_; }
    const std::filesystem::path& languageFile() const { return languageFile_; }
    const std::filesystem::path& stateFile() const { return stateFile_; }
    // Bytes a start must read at least: the three files once each.
    double bytesToRead() const {
        return static_cast<double>(std::filesystem::file_size(settingsFile_) +
                                   std::filesystem::file_size(languageFile_) + std::filesystem::file_size(stateFile_));
    }

private:
    ShippedGame game_;  // first: the working directory the paths are relative to
    GameLog log_;
    std::filesystem::path settingsFile_ = PluginState::kSettingsPath;
    std::filesystem::path languageFile_;
    std::filesystem::path stateFile_;
};

void BM_StartUp(benchmark::State& bench) {
    StartedGame game;
    const WriteCount writesBefore = writeCount();
    const HeapCount heapBefore = heapCount();
    for (auto _ : bench) {
        bench.PauseTiming();
        startLogLevel();
        bench.ResumeTiming();
        auto state = std::make_unique<PluginState>();
        bench.PauseTiming();
        state.reset();  // waits until the start's save is on the disk
        std::this_thread::sleep_for(kSinceLastSave);
        bench.ResumeTiming();
    }
    const auto starts = static_cast<double>(bench.iterations());
    bench.counters["writes/start"] = static_cast<double>(writeCount().writes - writesBefore.writes) / starts;
    bench.counters["bytes written/start"] = static_cast<double>(writeCount().bytes - writesBefore.bytes) / starts;
    bench.counters["allocs/start"] = static_cast<double>(heapCount().allocations - heapBefore.allocations) / starts;
    bench.counters["bytes to read"] = game.bytesToRead();
}

void BM_StartUpWhileLocked(benchmark::State& bench) {
    StartedGame game;
    for (auto _ : bench) {
        bench.PauseTiming();
        startLogLevel();
        std::error_code error;
        FileLock otherCopy = FileLock::tryLock(lockFileOf(game.stateFile()), error);
        if (!otherCopy.held()) {
            bench.SkipWithError(("the lock cannot be had: " + error.message()).c_str());
            break;
        }
        bench.ResumeTiming();
        auto state = std::make_unique<PluginState>();
        bench.PauseTiming();
        otherCopy = FileLock();  // let go: the start's save goes through, and the destruction waits for it
        state.reset();
        std::this_thread::sleep_for(kSinceLastSave);
        bench.ResumeTiming();
    }
}

void BM_StartUpFloor(benchmark::State& bench) {
    StartedGame game;
    const WriteCount writesBefore = writeCount();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(readWholeFile(game.settingsFile()));
        benchmark::DoNotOptimize(readWholeFile(game.languageFile()));
        replaceWholeFile(game.stateFile(), readWholeFile(game.stateFile()));
    }
    const auto starts = static_cast<double>(bench.iterations());
    bench.counters["writes/start"] = static_cast<double>(writeCount().writes - writesBefore.writes) / starts;
    bench.counters["bytes written/start"] = static_cast<double>(writeCount().bytes - writesBefore.bytes) / starts;
    bench.counters["bytes to read"] = game.bytesToRead();
}

BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kStarts);
BENCHMARK(BM_StartUpWhileLocked)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kStarts);
// As many iterations as the benchmark it is the floor of, so their names pair.
BENCHMARK(BM_StartUpFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kStarts);

}  // namespace
