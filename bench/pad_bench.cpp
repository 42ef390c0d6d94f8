// What the controller adds to a frame: the natives of one frame with the
// shipped settings against the same frame with their GAMEPAD section taken
// out, with the menu closed and with the deepest menus open, and the time the
// controller's own reading takes. The player holds RB, so that the controller
// is the device in use and the chords are read in full: the dearest frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/main_loop.h"
#include "bench/bench_world.h"
#include "host/game_hash.h"
#include "input/pad_input.h"
#include "sim/sim_host.h"
#include "plugin/plugin_state.h"

namespace {

constexpr const char* kSettings = "Brushwatch/Brushwatch.ini";

// Natives of one frame of `state`, the menu open or closed as it is.
double frameNatives(PluginState& state) {
    sim::host().beginFrame();
    runFrame(state);
    return static_cast<double>(sim::host().calls().size());
}

// A state started from the shipped settings without their GAMEPAD section.
std::unique_ptr<PluginState> stateWithoutController() {
    std::stringstream shipped;
    shipped << std::ifstream(kSettings, std::ios::binary).rdbuf();
    const std::string text = std::regex_replace(shipped.str(), std::regex(R"(\[GAMEPAD\][^\[]*)"), "");
    std::ofstream(kSettings, std::ios::binary | std::ios::trunc) << text;
    return std::make_unique<PluginState>();
}

// Arg 0: the menu closed; 1: the deepest menus open.
void BM_PadFrame(benchmark::State& bench) {
    const bool open = bench.range(0) == 1;
    ShippedGame game;
    useNullLogger();
    PluginState withPad;
    if (!withPad.gamepad.pad) {
        bench.SkipWithError("the shipped settings leave the controller off");
        return;
    }
    std::unique_ptr<PluginState> withoutPad = stateWithoutController();
    if (open) {
        openDeepestMenus(withPad);
        openDeepestMenus(*withoutPad);
    }
    sim::host().world.input.press(*sim::padInputOf(gameHash("INPUT_FRONTEND_RB")));
    const double extra = frameNatives(withPad) - frameNatives(*withoutPad);
    sim::host().setRecording(false);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(pollPad(*withPad.gamepad.pad, open));
    }
    sim::host().setRecording(true);
    bench.counters["extra natives/frame"] = extra;
    const PadBindings& pad = *withPad.gamepad.pad;
    // Everything but the kept actions takes one native and one per kept action.
    bench.counters["hold-back natives"] = static_cast<double>(pad.holdBack ? pad.kept.size() + 1 : 0);
    // The chords' actions are read once each, also where they share one.
    std::set<PadAction> chordActions{pad.menu.hold, pad.menu.press, pad.blips.hold, pad.blips.press};
    chordActions.erase(0);
    bench.counters["bound actions"] = static_cast<double>(pad.bindings.size() + chordActions.size());
}

BENCHMARK(BM_PadFrame)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
