// What looking at the settings and language files costs the game's frame,
// and what reading them again after an edit does, with the shipped files.
//
// An idle look: the two files' stamps, once a second on the script's frame.
// A reload: the files read into new objects and swapped in; after an edit of
// the settings file (a key), and after an edit of the language file (a name),
// which also rebuilds the menus in the new order and renames the blips on the
// map. Wall time, since the frame waits for the disk as much as for the work.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/settings_reload.h"
#include "bench/bench_world.h"
#include "bench/heap_counter.h"
#include "tests/support/state_saver_probe.h"
#include "plugin/plugin_state.h"

namespace {

using namespace std::chrono_literals;
using Clock = FileWatch::Clock;

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void BM_IdleLook(benchmark::State& bench) {
    const ShippedGame game;
    const GameLog log;
    PluginState state;
    awaitSaves(state.stateWriter);  // the start's save allocates on the writer's thread
    Clock::time_point now = Clock::now();
    const HeapCount before = heapCount();
    for (auto _ : bench) {
        now += FileWatch::kLookEvery;  // every frame measured is one whose look is due
        reloadEditedSettings(state, now);
    }
    bench.counters["allocs/look"] =
        static_cast<double>(heapCount().allocations - before.allocations) / static_cast<double>(bench.iterations());
}

// Each reload reads an edit of `file` that alternates between two texts, in
// one frame, and swaps the reading in in the next: the time of the dearer of
// the two frames is what the game's frame pays.
void reloadAfterEdits(benchmark::State& bench, const std::filesystem::path& file, const std::string& from,
                      const std::string& to) {
    const ShippedGame game;
    const GameLog log;
    PluginState state;
    const std::filesystem::path path = file.empty() ? state.options.languageFile() : file;
    const std::string original = readText(path);
    const std::string edited = [&] {
        std::string text = original;
        text.replace(text.find(from), from.size(), to);
        return text;
    }();
    awaitSaves(state.stateWriter);
    Clock::time_point now = Clock::now();
    bool toEdited = true;
    double reading = 0;
    double swapping = 0;
    const auto timed = [&state, &now] {
        const auto began = std::chrono::steady_clock::now();
        reloadEditedSettings(state, now);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };
    for (auto _ : bench) {
        writeText(path, toEdited ? edited : original);
        toEdited = !toEdited;
        now += FileWatch::kLookEvery;
        reloadEditedSettings(state, now);  // sees the edit
        now += FileWatch::kLookEvery;
        const double read = timed();  // it has stood still: read
        now += std::chrono::milliseconds(16);
        const double swapped = timed();  // the next frame: swapped in
        reading += read;
        swapping += swapped;
        bench.SetIterationTime(std::max(read, swapped));
    }
    const auto reloads = static_cast<double>(bench.iterations());
    bench.counters["read us"] = reading / reloads * 1e6;
    bench.counters["swap us"] = swapping / reloads * 1e6;
    spdlog::set_level(spdlog::level::info);
}

void BM_ReloadSettings(benchmark::State& bench) {
    // A digit more: the two texts differ in size, whatever the file time's grain.
    reloadAfterEdits(bench, PluginState::kSettingsPath, "\nMENU=0x78", "\nMENU=0x077");
}

void BM_ReloadLanguage(benchmark::State& bench) {
    reloadAfterEdits(bench, {}, "AT_DEER=White-tailed Deer", "AT_DEER=Whitetail");
}

BENCHMARK(BM_IdleLook)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReloadSettings)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_ReloadLanguage)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);

}  // namespace
