#include "sim/script_runner.h"

#include <exception>

namespace sim {

const char* toString(ScriptStatus status) {
    switch (status) {
        case ScriptStatus::NotStarted: return "not started";
        case ScriptStatus::Running: return "running";
        case ScriptStatus::Stopped: return "stopped by the host";
        case ScriptStatus::Failed: return "ended with an error";
        case ScriptStatus::Returned: return "returned";
    }
    return "unknown";
}

ScriptStatus runScriptEntry(void (*entry)(), std::string& error) {
    try {
        entry();
    } catch (const ScriptStopped&) {
        return ScriptStatus::Stopped;
    } catch (const std::exception& e) {
        error = e.what();
        return ScriptStatus::Failed;
    } catch (...) {
        error = "unknown exception";
        return ScriptStatus::Failed;
    }
    return ScriptStatus::Returned;
}

ScriptRunner::~ScriptRunner() { stop(); }

void ScriptRunner::passTo(bool script, std::unique_lock<std::mutex>& lock) {
    scriptsTurn_ = script;
    turnChanged_.notify_all();
    turnChanged_.wait(lock, [&] { return scriptsTurn_ != script; });
}

bool ScriptRunner::runFrame(void (*entry)()) {
    std::unique_lock lock(mutex_);
    if (status_ == ScriptStatus::NotStarted) {
        status_ = ScriptStatus::Running;
        thread_ = std::thread([this, entry] { runScript(entry); });
    }
    if (status_ != ScriptStatus::Running) {
        return false;
    }
    passTo(true, lock);
    return status_ == ScriptStatus::Running;
}

void ScriptRunner::yieldToHost() {
    std::unique_lock lock(mutex_);
    passTo(false, lock);
    if (stopRequested_) {
        throw ScriptStopped{};
    }
}

void ScriptRunner::runScript(void (*entry)()) {
    {
        std::unique_lock lock(mutex_);
        turnChanged_.wait(lock, [&] { return scriptsTurn_; });
    }
    std::string error;
    const ScriptStatus outcome = runScriptEntry(entry, error);
    std::lock_guard lock(mutex_);
    status_ = outcome;
    error_ = std::move(error);
    scriptsTurn_ = false;
    turnChanged_.notify_all();
}

void ScriptRunner::stop() {
    {
        std::unique_lock lock(mutex_);
        if (status_ == ScriptStatus::Running) {
            stopRequested_ = true;
            passTo(true, lock);
        }
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace sim
