#include "statefile/state_saver.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

#include <spdlog/spdlog.h>

#include "log/log_text.h"
#include "statefile/latest_choices.h"

namespace {

// The savers whose work may not be over, for the module's unload.
struct Register {
    std::mutex mutex;
    std::vector<std::shared_ptr<StateSaver>> savers;
    std::atomic<bool> unloading{false};  // between beginModuleUnload and the end of finishStateSavers
};

// Never destroyed: at the process's exit nothing may wait for a saver, and a
// save left to go on may still use one.
Register& saveRegister() {
    alignas(Register) static unsigned char storage[sizeof(Register)];
    static Register* const listed = new (storage) Register;
    return *listed;
}

void record(FilterLedger& ledger, const std::vector<FilterChange>& changes) {
    for (const FilterChange& change : changes) {
        ledger.record(change.section, change.key, change.value);
    }
}

// Tells the ledger how a save of its due entries went.
void settle(FilterLedger& ledger, SaveResult result) {
    if (result == SaveResult::Saved) {
        ledger.saved();
    } else if (result == SaveResult::Failed) {
        ledger.failed();
    }
}

// Seconds for the log.
long long secondsOf(SaveClock::duration duration) {
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}

}  // namespace

StateSaver::StateSaver(std::filesystem::path stateFile, std::string shown, std::filesystem::path stateSource)
    : stateFile_(std::move(stateFile)), shown_(std::move(shown)), stateSource_(std::move(stateSource)) {}

void StateSaver::startUp(const std::vector<FilterChange>& changes) {
    const std::lock_guard lock(mutex_);
    record(ledger_, changes);
    startUpDue_ = true;
    saveDue_ = true;
    scheduled_ = worker_.submit();
}

void StateSaver::handOver(std::vector<FilterChange> changes) {
    const std::lock_guard lock(mutex_);
    pending_.add(std::move(changes));
    if (scheduled_ || stopped_) {
        return;
    }
    // Without a thread to spare, the changes wait for the next change or the
    // stop: the game's frame never waits for the disk or another copy's lock.
    scheduled_ = worker_.submit();
}

WriteProblems StateSaver::takeFailures() {
    // A plain read first: in the frames without a failed save, nothing is written.
    if (failures_.load(std::memory_order_relaxed) == 0) {
        return 0;
    }
    return failures_.exchange(0, std::memory_order_relaxed);
}

void StateSaver::runOn(void* self) { static_cast<StateSaver*>(self)->run(); }

void StateSaver::run() {
    // Held for the run, so that the log it writes to outlives a shutdown of the registry's loggers.
    const std::shared_ptr<spdlog::logger> log = spdlog::default_logger();
    std::unique_lock lock(mutex_);
    while (!pending_.empty() || saveDue_) {
        saveDue_ = false;
        // The start-up's save goes alone: the first file holds the tree as the start read it.
        std::vector<FilterChange> taken = startUpDue_ ? std::vector<FilterChange>{} : pending_.take();
        lock.unlock();
        lastResult_ = save(taken, *log);
        lock.lock();
        startUpDue_ = false;  // leftovers are looked for once, whatever came of it
        if (!taken.empty()) {
            pending_.add(std::move(taken));  // not recorded: an error cut the save short
            break;
        }
        if (lastResult_ == SaveResult::GaveUp) {
            break;  // only a stop sets a moment to give up, and it says what was not saved
        }
    }
    inFlight_.clear();
    scheduled_ = false;
    idle_.notify_all();
}

SaveResult StateSaver::save(std::vector<FilterChange>& changes, spdlog::logger& log) {
    try {
        record(ledger_, changes);
        changes.clear();
        if (!ledger_.hasDue()) {
            return SaveResult::Saved;
        }
        std::string entries = ledger_.dueText();
        {
            const std::lock_guard lock(mutex_);
            inFlight_ = std::move(entries);
        }
        if (startUpDue_) {
            // Before the first save, on this thread: it takes the lock, which the game's frame never waits for.
            carryOverChoices(stateSource_, stateFile_);
        }
        const SaveResult result = saveDue(stateFile_, shown_, ledger_, log,
                                          {.giveUpAt = &giveUpAt_,
                                           .removeLeftovers = startUpDue_,
                                           .failures = &failures_,
                                           .onLongWait = [this, &log] { tellOfLongWait(log); }});
        settle(ledger_, result);
        return result;
    } catch (const std::exception& error) {
        // Running out of memory, say: the choices stay due for the next save.
        logSaveFailure(log, shown_, error.what());
    } catch (...) {
        logSaveFailure(log, shown_, "an unknown error");
    }
    failures_.fetch_or(bitOf(WriteProblem::WriteFailed), std::memory_order_relaxed);
    ledger_.failed();
    return SaveResult::Failed;
}

void StateSaver::tellOfLongWait(spdlog::logger& log) {
    if (!toldOfLongWait_) {
        toldOfLongWait_ = true;
        log.warn("Savefile {} is locked by another copy of the game; saves wait until that copy lets go of it",
                 shown_);
    }
}

void StateSaver::awaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !scheduled_; });
}

bool StateSaver::finish(SaveClock::duration bound) {
    const SaveClock::time_point deadline = SaveClock::now() + bound;
    std::unique_lock lock(mutex_);
    if (stopped_) {
        return !scheduled_;  // the first stop said what it had to
    }
    stopped_ = true;
    // A save waiting for another copy's lock gives up a little before the
    // bound, so that what it held is named in the log here.
    giveUpAt_ = deadline - bound / 4;
    const bool mayBegin = !saveRegister().unloading;
    if (!scheduled_ && mayBegin && (ledger_.hasDue() || !pending_.empty())) {
        // The stop's own last save runs on the writer's thread too: no stop waits for the disk.
        saveDue_ = true;
        scheduled_ = worker_.submit();
    }
    const bool saving = scheduled_;
    if (!idle_.wait_until(lock, deadline, [this] { return !scheduled_; })) {
        const std::string entries =
            inFlight_ + (pending_.empty() ? "" : "; and, to be saved after it: " + describe(pending_.all()));
        if (Worker::runKeepsModuleLoaded()) {
            lock.unlock();
            spdlog::default_logger()->error(
                "The save to savefile {} did not finish within {} seconds of Brushwatch's stop, as the disk does "
                "not answer. It goes on, and is lost if the game ends first. Filters it holds: {}",
                shown_, secondsOf(bound), entries);
            return false;
        }
        spdlog::default_logger()->warn(
            "Brushwatch's stop waits for the disk: the save to savefile {} did not finish within {} seconds. "
            "Filters it holds: {}",
            shown_, secondsOf(bound), entries);
        idle_.wait(lock, [this] { return !scheduled_; });
    }
    const std::vector<FilterChange> left = pending_.take();
    lock.unlock();
    worker_.finish();
    // Idle now, and for good: the ledger is this thread's, and names every change left once.
    record(ledger_, left);
    if (!ledger_.hasDue()) {
        return true;
    }
    logUnsaved(!saving ? (mayBegin ? "no thread could be had for it" : "no save may begin while Brushwatch is unloaded")
               : lastResult_ == SaveResult::GaveUp ? "it did not finish in time when Brushwatch stopped"
                                                   : "it failed when Brushwatch stopped");
    return true;
}

void StateSaver::logUnsaved(const char* why) {
    // The player's own changes come first; the rest only repeat what the start read.
    spdlog::default_logger()->error("The save to savefile {} was abandoned: {}. Filters it held: {}", shown_, why,
                                    ledger_.dueText());
}

std::shared_ptr<StateSaver> startStateSaver(const std::filesystem::path& stateFile, const std::string& shown,
                                            const std::filesystem::path& stateSource) {
    auto saver = std::make_shared<StateSaver>(stateFile, shown, stateSource);
    Register& listed = saveRegister();
    const std::lock_guard lock(listed.mutex);
    listed.savers.push_back(saver);
    return saver;
}

void stopStateSaver(const std::shared_ptr<StateSaver>& saver, SaveClock::duration bound) {
    if (!saver->finish(bound)) {
        return;
    }
    Register& listed = saveRegister();
    const std::lock_guard lock(listed.mutex);
    std::erase(listed.savers, saver);
    if (listed.savers.empty()) {
        // The register outlives the module; an empty one holds no memory the unload would lose.
        std::vector<std::shared_ptr<StateSaver>>().swap(listed.savers);
    }
}

void beginModuleUnload() { saveRegister().unloading = true; }

void finishStateSavers(SaveClock::duration bound) {
    std::vector<std::shared_ptr<StateSaver>> savers;
    {
        Register& listed = saveRegister();
        const std::lock_guard lock(listed.mutex);
        savers = listed.savers;
    }
    for (const auto& saver : savers) {
        stopStateSaver(saver, bound);
    }
    saveRegister().unloading = false;
}

void awaitStateSavers() {
    std::vector<std::shared_ptr<StateSaver>> savers;
    {
        Register& listed = saveRegister();
        const std::lock_guard lock(listed.mutex);
        savers = listed.savers;
    }
    for (const auto& saver : savers) {
        saver->awaitIdle();
    }
}
