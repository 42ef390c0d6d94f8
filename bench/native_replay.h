// The floor a benchmark compares the plug-in with: the native calls of one
// frame, recorded once, then made again straight through the simulated host
// with no plug-in logic around them.
//
// The tracker and menu benchmarks record a steady frame with it and replay it
// as their floor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "sim/records.h"

class NativeReplay {
public:
    // Runs `frame` once with the host recording and keeps its native calls.
    explicit NativeReplay(const std::function<void()>& frame);

    // Makes every recorded call again, in order, with its recorded arguments;
    // a text the game hands out (createVarString) is fed to the call that
    // shows it, as the plug-in does.
    void run() const;
    // Native calls in the recorded frame.
    size_t size() const { return calls_.size(); }

private:
    sim::CallRecord calls_;
};
