/*
 * Runs a script entry on its own fiber, handing control back and forth with the host's thread one
 * frame at a time. The first runFrame turns the calling thread into the host fiber and creates the
 * script fiber. After that, each runFrame switches to the script until yieldToHost switches back.
 * stop sets stopRequested_ and resumes the script so that its pending yieldToHost throws
 * sim::ScriptStopped. runOnFiber then stores the outcome in status_ and error_ and returns to the
 * host for good. The destructor stops the script, deletes its fiber and turns the host fiber back
 * into a plain thread.
 */
#include "windows/test_host/fiber_script.h"

#include <windows.h>

#include <stdexcept>

namespace wtest {
namespace {

VOID WINAPI fiberMain(LPVOID script) { static_cast<FiberScript*>(script)->runOnFiber(); }

}  // namespace

FiberScript::~FiberScript() {
    stop();
    if (scriptFiber_ != nullptr) {
        DeleteFiber(scriptFiber_);
    }
    if (hostFiber_ != nullptr) {
        ConvertFiberToThread();
    }
}

bool FiberScript::runFrame(void (*entry)()) {
    if (status_ == sim::ScriptStatus::NotStarted) {
        hostFiber_ = ConvertThreadToFiber(nullptr);
        if (hostFiber_ == nullptr) {
            throw std::runtime_error("ConvertThreadToFiber failed");
        }
        scriptFiber_ = CreateFiber(0, fiberMain, this);
        if (scriptFiber_ == nullptr) {
            throw std::runtime_error("CreateFiber failed");
        }
        entry_ = entry;
        status_ = sim::ScriptStatus::Running;
    }
    if (status_ != sim::ScriptStatus::Running) {
        return false;
    }
    switchToScript();
    // A script that returned or threw during this switch has left status_ other than Running, so
    // this frame already reports false.
    return status_ == sim::ScriptStatus::Running;
}

void FiberScript::stop() {
    if (status_ == sim::ScriptStatus::Running) {
        stopRequested_ = true;
        switchToScript();
    }
}

void FiberScript::yieldToHost() {
    SwitchToFiber(hostFiber_);
    if (stopRequested_) {
        throw sim::ScriptStopped{};
    }
}

void FiberScript::switchToScript() {
    onScriptFiber_ = true;
    SwitchToFiber(scriptFiber_);
    onScriptFiber_ = false;
}

void FiberScript::runOnFiber() {
    // runScriptEntry turns a normal return, the stop exception or a failure into a status, filling
    // error_ when the script fails.
    status_ = sim::runScriptEntry(entry_, error_);
    // A fiber's routine must not return: that would end the host's thread.
    SwitchToFiber(hostFiber_);
}

}  // namespace wtest
