/*
 * Runs a scenario frame by frame and keeps one frame's display list and map marks for the
 * screenshot.
 */
#include "sim/scenario_play.h"

#include <algorithm>

namespace sim {

FrameCapture playScenario(ScenarioRunner& runner, Host& host, Recorder& recorder, int frames, int captureFrame) {
    FrameCapture capture;
    for (int frame = 0; frame < frames; ++frame) {
        runner.prepareFrame(frame);
        const bool running = host.runFrame();
        recorder.observe(frame, host, runner.notes());
        // Captures frame min(captureFrame, frames - 1), or the last frame run if the host stops
        // earlier; with frames 10 and captureFrame 20, frame 9 is captured.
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
