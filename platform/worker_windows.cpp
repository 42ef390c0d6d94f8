#include "platform/worker.h"

#include <windows.h>

#include <atomic>

struct Worker::System {
    void (*job)(void*);
    void* context;
    HMODULE module = nullptr;  // the module this code is in
    PTP_WORK work = nullptr;
    std::atomic<bool> finished{false};
};

namespace {

void CALLBACK runJob(PTP_CALLBACK_INSTANCE instance, void* context, PTP_WORK) {
    auto* system = static_cast<Worker::System*>(context);
    // Read first: once the job has returned, its owner may destroy `system`.
    const HMODULE module = system->module;
    system->job(system->context);
    // The pool lets go of submit's reference only after this function has
    // returned, so no code of the module runs once the reference is gone.
    FreeLibraryWhenCallbackReturns(instance, module);
}

HMODULE thisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&runJob), &module);
    return module;
}

}  // namespace

Worker::Worker(void (*job)(void*), void* context) : system_(std::make_unique<System>()) {
    system_->job = job;
    system_->context = context;
    system_->module = thisModule();
    // Without pool work, every run is the caller's (submit says so).
    system_->work = CreateThreadpoolWork(runJob, system_.get(), nullptr);
}

Worker::~Worker() {
    finish();
    if (system_->work != nullptr) {
        // A run that has just returned may still be in the pool's hands; the work goes once it is done.
        CloseThreadpoolWork(system_->work);
    }
}

bool Worker::submit() {
    if (system_->work == nullptr || system_->finished) {
        return false;
    }
    // The run's own reference to the module, which the pool lets go of after the run.
    HMODULE held = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&runJob), &held) == 0) {
        return false;
    }
    SubmitThreadpoolWork(system_->work);
    return true;
}

void Worker::finish() { system_->finished = true; }

bool Worker::runKeepsModuleLoaded() { return true; }
