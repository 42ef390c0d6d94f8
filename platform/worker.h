// Runs one job of its owner's away from the calling thread, one run at a time,
// so that the game's thread need not wait for it.
//
// The state file's writer saves on one. On Linux that is a thread of its own,
// started at the first run and waiting between runs. On Windows it is work of
// the process's thread pool: the module may be unloaded inside DllMain, under
// the loader lock, where waiting for a thread of ours to end would deadlock,
// as an ending thread needs that lock; a pool thread does not end.
#pragma once

#include <memory>

class Worker {
public:
    // `job(context)` is what every run does.
    Worker(void (*job)(void*), void* context);
    // Calls finish.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Has the job run once more, soon, on another thread. False when no
    // thread can be had, or after finish.
    bool submit();

    // Returns once no run is under way, and none begins afterwards. A run
    // submitted but not yet begun is withdrawn: its work is left for the
    // caller. Returns at once when the job is running where it cannot end.
    void finish();

    struct System;  // the platform's part

private:
    std::unique_ptr<System> system_;
};
