// Runs a script entry on its own thread, one frame at a time.
//
// The real host runs the script on a fiber; here a baton passes between the
// host's thread and the script's thread so that exactly one of them runs.
// scriptWait hands the baton back; stop() makes scriptWait throw, which is the
// only way the script's endless loop ends.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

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
    ScriptRunner() = default;
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs one frame: starts `entry` on the first call, then resumes it until
    // its next scriptWait. Returns false when the script no longer runs.
    bool runFrame(void (*entry)());
    // Ends the run by making the pending scriptWait throw; waits for the thread.
    void stop();
    // Called on the script's thread from scriptWait.
    void yieldToHost();
    bool onScriptThread() const { return std::this_thread::get_id() == thread_.get_id(); }

    ScriptStatus status() const { return status_; }
    // The message of the exception that ended the script, when it failed.
    const std::string& error() const { return error_; }

private:
    void runScript(void (*entry)());
    void passTo(bool script, std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable turnChanged_;
    bool scriptsTurn_ = false;
    bool stopRequested_ = false;
    ScriptStatus status_ = ScriptStatus::NotStarted;
    std::string error_;
    std::thread thread_;
};

}  // namespace sim
