// Runs the plug-in's script entry on a real Windows fiber, one frame at a
// time, the way the game's script host does.
//
// The test host's scriptWait switches back to the host's fiber; stop() makes
// the pending scriptWait throw, which is the only way the entry's endless loop
// ends. Everything happens on the host's one thread, which must not be a fiber
// already.
#pragma once

#include <cstdint>
#include <string>

#include "sim/script_runner.h"

namespace wtest {

class FiberScript {
public:
    FiberScript() = default;
    ~FiberScript();
    FiberScript(const FiberScript&) = delete;
    FiberScript& operator=(const FiberScript&) = delete;

    // Runs one frame: starts `entry` on its fiber the first time, then resumes
    // it until its next scriptWait. Returns false when the script no longer runs.
    bool runFrame(void (*entry)());
    // Ends the run by making the pending scriptWait throw; returns once the
    // entry has unwound.
    void stop();
    // Called on the script fiber by scriptWait: back to the host until the next frame.
    void yieldToHost();
    bool onScriptFiber() const { return onScriptFiber_; }

    sim::ScriptStatus status() const { return status_; }
    // The message of the exception that ended the script, when it failed.
    const std::string& error() const { return error_; }

    // The fiber's body; runs the entry to its end, then never returns.
    void runOnFiber();

private:
    void switchToScript();

    void* hostFiber_ = nullptr;  // the host's thread, made a fiber by the first frame
    void* scriptFiber_ = nullptr;
    bool onScriptFiber_ = false;
    void (*entry_)() = nullptr;
    bool stopRequested_ = false;
    sim::ScriptStatus status_ = sim::ScriptStatus::NotStarted;
    std::string error_;
};

}  // namespace wtest
