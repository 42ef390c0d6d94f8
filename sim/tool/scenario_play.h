// Plays a whole scenario: each frame is prepared by the ScenarioRunner, run on
// the host and taken in by the Recorder; the picture of one frame is kept for
// the screenshot. Called by brushwatch-sim.
#pragma once

#include <vector>

#include "sim/tool/map_marks.h"
#include "sim/tool/recorder.h"
#include "sim/tool/scenario_runner.h"

namespace sim {

// What one frame showed, for the screenshot.
struct FrameCapture {
    int frame = -1;  // -1 until a frame has run
    std::vector<DrawCommand> displayList;
    std::vector<MapMark> map;
};

// Runs up to `frames` frames, fewer when the script ends; captures `captureFrame`,
// or the last frame run when the run ends before it.
FrameCapture playScenario(ScenarioRunner& runner, Host& host, Recorder& recorder, int frames, int captureFrame);

}  // namespace sim
