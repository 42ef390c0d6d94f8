// Runs a script entry one frame at a time, the way the game's script host does.
//
// On Windows the entry runs on a real fiber, as in the game. Elsewhere it runs
// on a thread of its own, and a baton passes between the host's thread and the
// script's so that exactly one of them runs. Either way scriptWait hands
// control back to the host, and stop() makes the pending scriptWait throw,
// which is the only way the script's endless loop ends.
#pragma once

#include <memory>
#include <string>

namespace sim {

// Thrown out of scriptWait when the host ends the run.
struct ScriptStopped {};

enum class ScriptStatus {
    NotStarted,
    Running,   // waiting in scriptWait for the next frame
    Stopped,   // ended by the host
    Failed,    // an exception other than the host's stop left the entry
    Returned,  // the entry returned, which a well-behaved script never does
};

const char* toString(ScriptStatus status);

// Runs `entry` to its end on the calling thread or fiber and says how it
// ended; `error` gets the message of an exception that ended it.
ScriptStatus runScriptEntry(void (*entry)(), std::string& error);

class ScriptRunner {
public:
    ScriptRunner();
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs one frame: starts `entry` on the first call, then resumes it until
    // its next scriptWait. Returns false when the script no longer runs.
    bool runFrame(void (*entry)());
    // Ends the run by making the pending scriptWait throw; returns once the
    // entry has unwound.
    void stop();
    // Whether stop can resume the script from the calling thread: on Windows
    // only the thread whose fiber runs it can.
    bool canStopFromHere() const;
    // Called by scriptWait on the script's side: back to the host until the next frame.
    void yieldToHost();
    // Whether the caller is the script, on its thread or fiber.
    bool onScriptSide() const;

    ScriptStatus status() const;
    // The message of the exception that ended the script, when it failed.
    const std::string& error() const;

private:
    struct Side;  // the platform's thread or fiber
    std::unique_ptr<Side> side_;
};

}  // namespace sim
