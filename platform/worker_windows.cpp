#include "platform/worker.h"

#include <windows.h>

struct Worker::System {
    void (*job)(void*);
    void* context;
    PTP_WORK work;
    bool finished;
};

namespace {

void CALLBACK runJob(PTP_CALLBACK_INSTANCE, void* context, PTP_WORK) {
    const auto* system = static_cast<const Worker::System*>(context);
    system->job(system->context);
}

}  // namespace

Worker::Worker(void (*job)(void*), void* context)
    : system_(std::make_unique<System>(System{job, context, nullptr, false})) {
    // Without pool work, every run is the caller's (submit says so).
    system_->work = CreateThreadpoolWork(runJob, system_.get(), nullptr);
}

Worker::~Worker() {
    finish();
    if (system_->work != nullptr) {
        CloseThreadpoolWork(system_->work);
    }
}

bool Worker::submit() {
    if (system_->work == nullptr || system_->finished) {
        return false;
    }
    SubmitThreadpoolWork(system_->work);
    return true;
}

void Worker::finish() {
    system_->finished = true;
    if (system_->work != nullptr) {
        // Waits for a run under way, which needs no lock of the loader's;
        // one not begun would need a pool thread, perhaps a new one, which
        // does: it is withdrawn instead.
        WaitForThreadpoolWorkCallbacks(system_->work, TRUE);
    }
}
