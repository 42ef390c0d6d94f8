// The state writer's part that the game's frame hands its changes to, and the
// thread that saves them. It lives apart from PluginState, which holds it
// through a StateWriter: the module's unload must reach it even when the host
// never unwinds the script and PluginState is never destroyed.
//
// Every queue is listed in the module's register (finishStateWriters) from
// its start until its work is known to be over.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/worker.h"
#include "savefile/filter_ledger.h"
#include "savefile/state_save.h"

// One entry of the state file as the frame hands it over.
struct FilterChange {
    const char* section;  // a section constant of config/state_file.h
    std::string key;
    int64_t value;
};

class SaveQueue {
public:
    // Saves into `stateFile`, naming it `shown` in the log.
    SaveQueue(std::filesystem::path stateFile, std::string shown);
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // Saves `changes` on the calling thread before it returns, waiting for
    // another copy's lock until `lockBound` has passed, and removes what
    // killed saves left. For the start-up, before anything is handed over.
    void saveNow(const std::vector<FilterChange>& changes, SaveClock::duration lockBound);

    // Adds `changes` to what the writer's thread saves next, and wakes it.
    // Takes a mutex that the thread holds only to swap the changes out.
    void hand(std::vector<FilterChange> changes);

    // Waits until every change handed over so far has been saved, or its
    // save has failed.
    void awaitIdle();

    // The problems of the saves that failed since the last call, a bit each.
    // Takes no lock: the game's frame asks every frame.
    WriteProblems takeFailures();

    // Ends the queue's work within `bound`: waits for a save under way, then
    // saves what is still due on the calling thread. False when a save of the
    // thread is still under way at the bound, after logging what it held; the
    // thread's code then still runs.
    bool finish(SaveClock::duration bound);

private:
    static void runOn(void* self);
    void run();
    // Records `changes`, saves what is due and tells the ledger how it went.
    SaveResult saveRecorded(const std::vector<FilterChange>& changes, const SaveRules& rules);
    void logAbandoned(const std::string& entries);

    const std::filesystem::path stateFile_;  // as configured: relative to the game folder, which the game keeps
    const std::string shown_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<FilterChange> handed_;  // not yet taken by the thread
    bool scheduled_ = false;           // a run of the thread is due or under way
    bool inRun_ = false;               // the thread is in a run
    bool stopping_ = false;            // finish began: no run begins any more
    std::string inFlight_;             // the entries of the thread's save under way, for the log
    std::atomic<SaveClock::time_point> giveUpAt_{SaveClock::time_point::max()};
    std::atomic<WriteProblems> failures_{0};  // of the saves that failed since takeFailures
    FilterLedger ledger_;  // one thread at a time: the start-up's, then runs of the thread, then finish's
    Worker worker_{&SaveQueue::runOn, this};  // last: it finishes before the members it works on go
};

// Starts a queue for `stateFile` and lists it in the module's register.
std::shared_ptr<SaveQueue> startSaveQueue(const std::filesystem::path& stateFile, const std::string& shown);

// Finishes `queue` within `bound` and takes it off the register; a queue
// whose thread still runs stays listed and keeps the module loaded.
void stopSaveQueue(const std::shared_ptr<SaveQueue>& queue, SaveClock::duration bound);

// Finishes every listed queue, each within `bound`: for the module's unload,
// whether or not the script's state was destroyed. False when a thread still
// runs code of the module; the module is then kept loaded.
bool finishStateWriters(SaveClock::duration bound);

// Waits until every listed queue is idle (tests and the simulator).
void awaitStateWriters();
