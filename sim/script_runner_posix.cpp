/*
 * Runs the script entry on a thread of its own and makes it and the host take turns. scriptsTurn,
 * guarded by the mutex, says whose turn it is; passTo flips it, wakes the other side and sleeps
 * until it flips back. runFrame starts the thread on its first call and passes the turn, and
 * yieldToHost passes it back, throwing ScriptStopped once stop has set stopRequested. When the
 * entry ends, runScript stores its outcome and gives the turn back for good, and stop joins the
 * thread.
 */
#include <condition_variable>
#include <mutex>
#include <thread>

#include "sim/script_runner.h"

namespace sim {

struct ScriptRunner::Side {
    // Hands the turn to the script (true) or the host (false) and waits until it comes back.
    void passTo(bool script, std::unique_lock<std::mutex>& lock) {
        scriptsTurn = script;
        turnChanged.notify_all();
        turnChanged.wait(lock, [&] { return scriptsTurn != script; });
    }

    void runScript(void (*entry)()) {
        {
            std::unique_lock lock(mutex);
            // The new thread waits for runFrame's first passTo, so the entry never starts before
            // the host hands it the turn.
            turnChanged.wait(lock, [&] { return scriptsTurn; });
        }
        std::string failure;
        const ScriptStatus outcome = runScriptEntry(entry, failure);
        std::lock_guard lock(mutex);
        status = outcome;
        error = std::move(failure);
        scriptsTurn = false;
        turnChanged.notify_all();
    }

    std::mutex mutex;
    std::condition_variable turnChanged;
    bool scriptsTurn = false;
    bool stopRequested = false;
    ScriptStatus status = ScriptStatus::NotStarted;
    std::string error;
    std::thread thread;
};

ScriptRunner::ScriptRunner() : side_(std::make_unique<Side>()) {}

ScriptRunner::~ScriptRunner() { stop(); }

bool ScriptRunner::runFrame(void (*entry)()) {
    Side& side = *side_;
    std::unique_lock lock(side.mutex);
    if (side.status == ScriptStatus::NotStarted) {
        side.status = ScriptStatus::Running;
        side.thread = std::thread([&side, entry] { side.runScript(entry); });
    }
    if (side.status != ScriptStatus::Running) {
        return false;
    }
    side.passTo(true, lock);
    // Still Running if the script yielded; otherwise it holds the outcome runScript wrote when the
    // entry ended.
    return side.status == ScriptStatus::Running;
}

void ScriptRunner::yieldToHost() {
    std::unique_lock lock(side_->mutex);
    side_->passTo(false, lock);
    if (side_->stopRequested) {
        throw ScriptStopped{};
    }
}

void ScriptRunner::stop() {
    Side& side = *side_;
    {
        std::unique_lock lock(side.mutex);
        if (side.status == ScriptStatus::Running) {
            side.stopRequested = true;
            side.passTo(true, lock);
        }
    }
    if (side.thread.joinable()) {
        side.thread.join();
    }
}

bool ScriptRunner::canStopFromHere() const { return true; }

bool ScriptRunner::onScriptSide() const { return std::this_thread::get_id() == side_->thread.get_id(); }

ScriptStatus ScriptRunner::status() const { return side_->status; }

const std::string& ScriptRunner::error() const { return side_->error; }

}  // namespace sim
