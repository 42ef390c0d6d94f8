// The state writer's part that the game's frame hands its changes to, and the
// thread that saves them. It lives apart from PluginState, which holds it
// through a StateWriter: the module's unload must reach it even when the host
// never unwinds the script and PluginState is never destroyed.
//
// Every saver is listed in the module's register (finishStateSavers) from
// its start until its work is known to be over.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/worker.h"
#include "statefile/filter_ledger.h"
#include "statefile/pending_changes.h"
#include "statefile/state_save.h"

class StateSaver {
public:
    // Saves into `stateFile`, naming it `shown` in the log; the start-up's
    // save first carries the choices of `stateSource`, the file the start
    // read, into it (latest_choices.h).
    StateSaver(std::filesystem::path stateFile, std::string shown, std::filesystem::path stateSource);
    StateSaver(const StateSaver&) = delete;
    StateSaver& operator=(const StateSaver&) = delete;

    // Has `changes`, the start-up's whole tree, saved by the writer's thread,
    // which first removes what killed saves left. Before anything is handed
    // over; returns at once.
    void startUp(const std::vector<FilterChange>& changes);

    // Adds `changes` to what the writer's thread saves next, and wakes it.
    // Takes a mutex that the thread holds only to swap the changes out.
    void handOver(std::vector<FilterChange> changes);

    // Waits until every change handed over so far has been saved, or its
    // save has failed.
    void awaitIdle();

    // The problems of the saves that failed since the last call, a bit each.
    // Takes no lock: the game's frame asks every frame.
    WriteProblems takeFailures();

    // Ends the saver's work: the writer's thread saves what is still due,
    // waiting for another copy's lock until a little before `bound`, and the
    // caller waits for it at most `bound`. A save still under way then is
    // named in the log, and on Windows the caller returns false and the save
    // goes on (the pool keeps the module loaded until it returns); on Linux the
    // caller waits for it. What could not be saved is logged once. A second
    // call waits for nothing and logs nothing.
    bool finish(SaveClock::duration bound);

private:
    static void runOn(void* self);
    void run();
    // Records `changes`, emptying it, saves what is due and tells the ledger
    // how it went. An error thrown inside is a failed save, logged; `changes`
    // then still holds them when they were not recorded.
    SaveResult save(std::vector<FilterChange>& changes, spdlog::logger& log);
    void tellOfLongWait(spdlog::logger& log);
    void logUnsaved(const char* why);

    const std::filesystem::path stateFile_;  // as configured: relative to the game folder, which the game keeps
    const std::string shown_;
    const std::filesystem::path stateSource_;  // the file the start read
    std::mutex mutex_;
    std::condition_variable idle_;
    PendingChanges pending_;      // not yet taken by the thread
    bool scheduled_ = false;      // a run of the thread is due or under way
    bool saveDue_ = false;        // the next run saves the ledger's due entries, even with nothing pending
    bool startUpDue_ = false;     // the next save is the start-up's: it goes alone and removes what killed saves left
    bool stopped_ = false;        // finish began
    std::string inFlight_;        // the entries of the thread's save under way, for the log
    std::atomic<SaveClock::time_point> giveUpAt_{SaveClock::time_point::max()};
    std::atomic<WriteProblems> failures_{0};  // of the saves that failed since takeFailures
    // The threads below use these one at a time: the start-up's, then runs of the thread, then finish's.
    FilterLedger ledger_;
    SaveResult lastResult_ = SaveResult::Saved;
    bool toldOfLongWait_ = false;
    Worker worker_{&StateSaver::runOn, this};  // last: it finishes before the members it works on go
};

// Starts a saver for `stateFile` (see StateSaver) and lists it in the module's register.
std::shared_ptr<StateSaver> startStateSaver(const std::filesystem::path& stateFile, const std::string& shown,
                                            const std::filesystem::path& stateSource);

// Finishes `saver` within `bound` and takes it off the register; a saver
// whose save is still under way (Windows) stays listed.
void stopStateSaver(const std::shared_ptr<StateSaver>& saver, SaveClock::duration bound);

// The module's unload begins: from now until finishStateSavers returns, a
// stop begins no save of its own and only waits for saves already under way
// or due. On Windows a save begun now would run code of a module that the
// loader is unloading.
void beginModuleUnload();

// Finishes every listed saver, each within `bound`: for the module's unload,
// whether or not the script's state was destroyed.
void finishStateSavers(SaveClock::duration bound);

// Waits until every listed saver is idle (tests and the simulator).
void awaitStateSavers();
