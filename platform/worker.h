// Runs one job of its owner's away from the calling thread, one run at a time,
// so that the game's thread need not wait for it.
//
// The state file's writer saves on one. On Linux that is a thread of its own,
// started at the first run and waiting between runs; its owner waits for it
// to end. On Windows it is work of the process's thread pool: the module may
// be unloaded inside DllMain, under the loader lock, where waiting for a
// thread of ours to end would deadlock. There every run holds a reference to
// the module from its submit until the pool has returned from it
// (FreeLibraryWhenCallbackReturns), so a run under way keeps the module
// loaded however long it takes, and its owner need not wait for it.
#pragma once

#include <memory>

class Worker {
public:
    // `job(context)` is what every run does.
    Worker(void (*job)(void*), void* context);
    // Calls finish. The owner must know that no run is under way or due (see finish).
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Has the job run once more, soon, on another thread. False when no
    // thread can be had, or after finish.
    bool submit();

    // No run begins after this but those already submitted. On Linux it
    // returns once the thread has ended, after those runs; on Windows at once,
    // and the owner must outlive the runs it submitted.
    void finish();

    // Whether a run under way keeps the module loaded by itself, so that its
    // owner may stop waiting for it (Windows); otherwise the module's unload
    // must wait for it (Linux).
    static bool runKeepsModuleLoaded();

    struct System;  // the platform's part

private:
    std::unique_ptr<System> system_;
};
