// Watches a run frame by frame: after each frame, brushwatch-sim hands it the
// simulated host, and it compares blips, the open menu, the state file and
// the new log lines with the frame before, building the Report.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "sim/sim_host.h"
#include "sim/tool/report.h"

namespace sim {

class Recorder {
public:
    // Files are those of the game folder; what they hold now is the baseline.
    // `keepFrames` keeps one record per frame for the trace.
    Recorder(std::filesystem::path stateFile, std::filesystem::path logFile, bool keepFrames);

    // Writes every native call of each frame observed from now on to `out`,
    // one line each: "frame N: name arg arg ...", the arguments as hex slots.
    void recordCallsTo(std::ostream& out) { calls_ = &out; }

    // Takes in the frame `frame` that the host has just run.
    void observe(int frame, const Host& host, const std::vector<std::string>& notes = {});
    // Waits, at most `bound`, until the state file that was missing at the
    // start is there: the plug-in hands the save of its start-up's tree to a
    // thread of its own, and that first file is the baseline of the changes.
    void awaitFirstStateFile(std::chrono::milliseconds bound) const;
    // Takes in the state file once more after the run: the plug-in saves a
    // change on a thread of its own, soon after its frame, and finishes its
    // saves when its script stops.
    void observeFinalState();
    const Report& report() const { return report_; }
    Report& report() { return report_; }

private:
    using IniState = std::map<std::string, std::string>;

    void observeInput(int frame, const GameInput& input, FrameRecord& record);
    void observeState(int frame, FrameRecord& record);
    void observeLog(int frame, FrameRecord& record);
    IniState readState() const;

    std::filesystem::path stateFile_;
    std::filesystem::path logFile_;
    bool keepFrames_;
    Report report_;
    std::map<int32_t, BlipSeen> alive_;
    IniState baseline_;
    IniState lastState_;
    bool stateSeen_ = false;
    std::uintmax_t logOffset_ = 0;
    std::string partialLogLine_;
    std::ostream* calls_ = nullptr;
};

// Entries that differ between two states; animal keys are annotated with their AT_ name.
std::vector<StateChange> diffState(const std::map<std::string, std::string>& before,
                                   const std::map<std::string, std::string>& after);

}  // namespace sim
