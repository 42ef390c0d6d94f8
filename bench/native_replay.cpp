/*
 * Records one frame's native calls by switching host recording on around a single run, then
 * replays them through the host's entry points with no plug-in code between.
 */
#include "bench/native_replay.h"

#include <benchmark/benchmark.h>

#include "host/host.h"
#include "sim/sim_host.h"

namespace {

constexpr uint64_t kCreateVarString = 0xfa925ac00eb830b9;
constexpr uint64_t kDisplayText = 0x16794e044c9efb58;

}  // namespace

NativeReplay::NativeReplay(const std::function<void()>& frame) {
    sim::Host& host = sim::host();
    host.setRecording(true);
    host.beginFrame();
    frame();
    host.setRecording(false);
    calls_ = host.calls();
}

void NativeReplay::run() const {
    // The recorded text addresses died with their frame; this frame's one is used instead.
    uint64_t gameText = 0;
    for (size_t call = 0; call < calls_.size(); ++call) {
        const uint64_t hash = calls_.hash(call);
        nativeInit(hash);
        const auto args = calls_.args(call);
        for (size_t i = 0; i < args.size(); ++i) {
            // Only displayText's first argument is swapped; every other argument is pushed as
            // recorded.
            nativePush64(hash == kDisplayText && i == 0 ? gameText : args[i]);
        }
        const uint64_t* result = nativeCall();
        if (hash == kCreateVarString) {
            gameText = result[0];
        }
        benchmark::DoNotOptimize(result);
    }
}
