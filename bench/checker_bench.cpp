// What brushwatch-check costs on a large file, next to the floor: the same
// file loaded by the plug-in's own loader, which the checker does too. Run at
// two sizes, so that the growth shows: eight times the keys should cost about
// eight times as much (the loader alone takes up to eleven times, as larger
// files outgrow the caches), where a quadratic check would take 64 times.
//
// A language file of made-up keys (each an unknown key, so each gives a
// finding) and a settings file whose CONTROLS section binds UP on every line,
// one line in ten a bad code.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "checker/file_check.h"
#include "files/ini_file.h"
#include "config/settings_file.h"
#include "config/silent_log.h"
#include "tests/support/game_folder.h"

namespace {

std::string languageText(int64_t keys) {
    std::string text = "[GENERAL]\nLOCALE=en\n[LANG]\n";
    for (int64_t i = 0; i < keys; ++i) {
        // Short, so that 80k keys stay below the 1 MiB that Brushwatch and the checker read.
        text += fmt::format("K{:x}=N\n", i);
    }
    return text;
}

std::string settingsText(int64_t keys) {
    std::string text = "[GENERAL]\nlogLevel=info\n[CONTROLS]\nMENU=0x78\n";
    for (int64_t i = 0; i < keys; ++i) {
        text += fmt::format("UP={}\n", i % 10 == 0 ? 300 + i % 7 : 1 + i % 255);
    }
    return text;
}

void checkBench(benchmark::State& bench, const std::string& text, FileKind kind) {
    GameFolder folder;
    folder.write("big.ini", text);
    size_t findings = 0;
    for (auto _ : bench) {
        findings = checkFile("big.ini", kind).findings.size();
        benchmark::DoNotOptimize(findings);
    }
    bench.counters["keys"] = static_cast<double>(bench.range(0));
    bench.counters["findings"] = static_cast<double>(findings);
}

void loadBench(benchmark::State& bench, const std::string& text, bool multiKey) {
    GameFolder folder;
    folder.write("big.ini", text);
    const SilentLog quiet;
    for (auto _ : bench) {
        CSimpleIniA document(/*a_bIsUtf8=*/true, multiKey, /*a_bMultiLine=*/false);
        benchmark::DoNotOptimize(loadIniFile(document, "big.ini").status);
    }
    bench.counters["keys"] = static_cast<double>(bench.range(0));
}

void BM_CheckLanguageFile(benchmark::State& bench) {
    checkBench(bench, languageText(bench.range(0)), FileKind::Language);
}
void BM_CheckLanguageFileFloor(benchmark::State& bench) { loadBench(bench, languageText(bench.range(0)), false); }
void BM_CheckSettingsFile(benchmark::State& bench) {
    checkBench(bench, settingsText(bench.range(0)), FileKind::Settings);
}
void BM_CheckSettingsFileFloor(benchmark::State& bench) { loadBench(bench, settingsText(bench.range(0)), true); }

BENCHMARK(BM_CheckLanguageFile)->Arg(10'000)->Arg(80'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLanguageFileFloor)->Arg(10'000)->Arg(80'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSettingsFile)->Arg(10'000)->Arg(80'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSettingsFileFloor)->Arg(10'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

}  // namespace
