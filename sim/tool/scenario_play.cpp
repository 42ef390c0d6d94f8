#include "sim/tool/scenario_play.h"

#include <algorithm>
#include <chrono>

namespace sim {

namespace {

// Longer than the plug-in's first save takes on any disk that answers; a
// state file that cannot be written costs a run this much once.
constexpr std::chrono::milliseconds kFirstSaveBound{2000};

}  // namespace

FrameCapture playScenario(ScenarioRunner& runner, Host& host, Recorder& recorder, int frames, int captureFrame) {
    FrameCapture capture;
    for (int frame = 0; frame < frames; ++frame) {
        runner.prepareFrame(frame);
        const bool running = host.runFrame();
        if (frame == 0) {
            recorder.awaitFirstStateFile(kFirstSaveBound);
        }
        recorder.observe(frame, host, runner.notes());
        if (frame == std::min(captureFrame, frames - 1) || (!running && frame < captureFrame)) {
            capture = {frame, host.displayList(), mapMarks(host.world)};
        }
        if (!running) {
            break;
        }
    }
    return capture;
}

}  // namespace sim
