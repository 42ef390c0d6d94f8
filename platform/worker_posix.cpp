#include "platform/worker.h"

#include <system_error>
#include <thread>

struct Worker::System {
    void (*job)(void*);
    void* context;
    std::thread thread;
};

Worker::Worker(void (*job)(void*), void* context) : system_(std::make_unique<System>(System{job, context, {}})) {}

Worker::~Worker() { finish(); }

bool Worker::submit() {
    // The last run has returned; its thread has nothing left to do but end.
    finish();
    try {
        system_->thread = std::thread(system_->job, system_->context);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Worker::finish() {
    if (system_->thread.joinable()) {
        system_->thread.join();
    }
}
