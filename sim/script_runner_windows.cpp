#include <windows.h>

#include <stdexcept>

#include "sim/script_runner.h"

namespace sim {

namespace {

// The fiber the thread became for a runner; while it is one, later runners on it use it.
thread_local void* threadFiber = nullptr;

}  // namespace

// Everything happens on the host's one thread: it becomes a fiber at the first
// frame and switches to the script's fiber and back, as the game's host does.
struct ScriptRunner::Side {
    static VOID WINAPI fiberMain(LPVOID side) { static_cast<Side*>(side)->runOnFiber(); }

    void runOnFiber() {
        status = runScriptEntry(entry, error);
        // A fiber's routine must not return: that would end the host's thread.
        SwitchToFiber(hostFiber);
    }

    void switchToScript() {
        onScriptFiber = true;
        SwitchToFiber(scriptFiber);
        onScriptFiber = false;
    }

    void* hostFiber = nullptr;  // the host's thread, made a fiber by the first frame
    bool madeFiber = false;     // this runner made the thread a fiber, and makes it a thread again
    void* scriptFiber = nullptr;
    bool onScriptFiber = false;
    void (*entry)() = nullptr;
    bool stopRequested = false;
    ScriptStatus status = ScriptStatus::NotStarted;
    std::string error;
};

ScriptRunner::ScriptRunner() : side_(std::make_unique<Side>()) {}

ScriptRunner::~ScriptRunner() {
    stop();
    if (side_->scriptFiber != nullptr) {
        DeleteFiber(side_->scriptFiber);
    }
    if (side_->madeFiber) {
        ConvertFiberToThread();
        threadFiber = nullptr;
    }
}

bool ScriptRunner::runFrame(void (*entry)()) {
    Side& side = *side_;
    if (side.status == ScriptStatus::NotStarted) {
        // One runner at a time on a thread: the previous one made it a thread
        // again, unless its script was dropped, which leaves it a fiber.
        side.madeFiber = threadFiber == nullptr;
        side.hostFiber = side.madeFiber ? ConvertThreadToFiber(nullptr) : threadFiber;
        threadFiber = side.hostFiber;
        if (side.hostFiber == nullptr) {
            throw std::runtime_error("ConvertThreadToFiber failed");
        }
        side.scriptFiber = CreateFiber(0, Side::fiberMain, &side);
        if (side.scriptFiber == nullptr) {
            throw std::runtime_error("CreateFiber failed");
        }
        side.entry = entry;
        side.status = ScriptStatus::Running;
    }
    if (side.status != ScriptStatus::Running) {
        return false;
    }
    side.switchToScript();
    return side.status == ScriptStatus::Running;
}

void ScriptRunner::stop() {
    if (side_->status == ScriptStatus::Running) {
        side_->stopRequested = true;
        side_->switchToScript();
    }
}

void ScriptRunner::yieldToHost() {
    SwitchToFiber(side_->hostFiber);
    if (side_->stopRequested) {
        throw ScriptStopped{};
    }
}

bool ScriptRunner::canStopFromHere() const {
    return side_->status != ScriptStatus::Running || threadFiber == side_->hostFiber;
}

bool ScriptRunner::onScriptSide() const { return side_->onScriptFiber; }

ScriptStatus ScriptRunner::status() const { return side_->status; }

const std::string& ScriptRunner::error() const { return side_->error; }

}  // namespace sim
