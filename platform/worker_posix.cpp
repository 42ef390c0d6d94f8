/*
 * Runs a worker's job on one std::thread that starts at the first submit and sleeps on a condition
 * variable between runs. submit sets the due flag under the mutex and wakes the thread. serve
 * clears the flag before each run, so several submits during one run lead to a single further run.
 * finish sets finished and drops a run that is due but not begun, then joins the thread.
 */
#include "platform/worker.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

struct Worker::System {
    void (*job)(void*);
    void* context;
    std::mutex mutex;
    std::condition_variable wake;
    bool due = false;       // a run was submitted and has not begun
    bool finished = false;  // no run begins any more
    std::thread thread;

    void serve() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return due || finished; });
            if (finished) {
                return;
            }
            due = false;
            // The mutex is released for the job, so submit and finish are not held up by a long
            // run.
            lock.unlock();
            job(context);
            lock.lock();
        }
    }
};

Worker::Worker(void (*job)(void*), void* context) : system_(std::make_unique<System>()) {
    system_->job = job;
    system_->context = context;
}

Worker::~Worker() { finish(); }

bool Worker::submit() {
    const std::lock_guard lock(system_->mutex);
    if (system_->finished) {
        return false;
    }
    if (!system_->thread.joinable()) {
        try {
            system_->thread = std::thread([system = system_.get()] { system->serve(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    system_->due = true;
    system_->wake.notify_one();
    return true;
}

void Worker::finish() {
    {
        const std::lock_guard lock(system_->mutex);
        system_->finished = true;
        system_->due = false;
    }
    system_->wake.notify_one();
    // A thread cannot join itself, so a finish from inside the job skips the join.
    if (system_->thread.joinable() && system_->thread.get_id() != std::this_thread::get_id()) {
        system_->thread.join();
    }
}

bool Worker::runKeepsModuleLoaded() { return false; }
