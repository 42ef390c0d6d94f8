// What one frame of the open menu costs, next to the floor: the same drawing
// natives made straight through the simulated host.
//
// The stack is the fullest a player can open: the root menu (5 rows), a main
// category and one of its categories that fill a page each (11 + 11 rows with
// the shipped catalogue). No stack can hold two main categories or two
// categories, so this is the heaviest menu frame the game can show.
#include <benchmark/benchmark.h>

#include <memory>

#include "input/control_set.h"
#include "plugin/plugin_state.h"
#include "bench/bench_world.h"
#include "bench/native_replay.h"
#include "menu/menu_tick.h"
#include "sim/sim_host.h"

namespace {

class OpenMenus {
public:
    OpenMenus() {
        useNullLogger();
        state_ = std::make_unique<PluginState>();
        state_->stateWriter.awaitSaves();  // no save of the writer's thread runs beside the measured frames
        openDeepestMenus(*state_);
        replay_ = std::make_unique<NativeReplay>([this] { frame(); });
    }

    // One menu frame without input, as runFrame makes it when no key was pressed.
    void frame() { menuTick(state_->menuStack, ControlSet{}); }
    const NativeReplay& replay() const { return *replay_; }

    void report(benchmark::State& bench) const {
        bench.counters["natives/frame"] = static_cast<double>(replay_->size());
        bench.counters["menus"] = static_cast<double>(state_->menuStack.size());
        bench.counters["rows"] = static_cast<double>(shownMenuRows(*state_));
    }

private:
    ShippedGame game_;
    std::unique_ptr<PluginState> state_;
    std::unique_ptr<NativeReplay> replay_;
};

// Both start a frame in the host, which forgets the previous frame's display list.
void BM_MenuFrame(benchmark::State& bench) {
    OpenMenus menus;
    for (auto _ : bench) {
        sim::host().beginFrame();
        menus.frame();
    }
    menus.report(bench);
}

void BM_MenuFrameFloor(benchmark::State& bench) {
    OpenMenus menus;
    for (auto _ : bench) {
        sim::host().beginFrame();
        menus.replay().run();
    }
    menus.report(bench);
}

BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
