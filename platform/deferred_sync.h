// Pushes replaced files through to the disk, and removes the names that the
// files they replaced were kept under, on a thread of its own, so that the
// game's thread never waits for the disk: a sync can take 10 ms, more than
// half a frame, and freeing a file's blocks a few ms on some file systems.
//
// IniOptions owns one for the state file. The work runs on a Worker when
// there is some, until none is left; finishing waits for a run under way and
// does what is left on the caller's thread, so no work of the plug-in outlives
// its owner, and with it the module.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/worker.h"

class DeferredSync {
public:
    DeferredSync() = default;
    // Calls finish.
    ~DeferredSync();
    DeferredSync(const DeferredSync&) = delete;
    DeferredSync& operator=(const DeferredSync&) = delete;

    // Keeps the thread off the files while the caller replaces one: Windows
    // cannot replace a file that is open, as the thread holds it while it
    // syncs. Waits for a sync under way, which only saves in quicker
    // succession than the disk takes ever meet.
    [[nodiscard]] std::unique_lock<std::mutex> holdFiles();

    // Has `path` pushed to the disk soon, and `retired` (unless empty), the
    // name the file it replaced was kept under, removed. A path scheduled
    // again before its turn is synced once.
    void schedule(const std::filesystem::path& path, const std::filesystem::path& retired = {});

    // Waits until everything scheduled is on the disk.
    void drain();

    // Does what is scheduled, waiting for the worker's run under way and
    // taking over a run it had not begun: safe where the worker cannot start.
    void finish();

    // The syncs that failed since the last call, as "path: reason", oldest first.
    std::vector<std::string> takeFailures();

private:
    static void runOn(void* self);
    void run();

    std::mutex files_;  // held while a file is synced or replaced
    std::mutex mutex_;  // guards the members below
    std::condition_variable idle_;
    std::vector<std::filesystem::path> retired_;  // names to remove, oldest first
    std::vector<std::filesystem::path> pending_;  // files to sync, oldest first
    std::vector<std::string> failures_;
    bool running_ = false;  // the worker is at work, or about to start
    Worker worker_{&DeferredSync::runOn, this};  // last: it finishes before the members it works on go
};
