#include "savefile/save_queue.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <system_error>
#include <utility>

#include <spdlog/spdlog.h>

#include "log/log_text.h"
#include "platform/process.h"

namespace {

// The queues whose work may not be over, for the module's unload.
struct Register {
    std::mutex mutex;
    std::vector<std::shared_ptr<SaveQueue>> queues;
};

// Never destroyed: at the process's exit nothing may wait for a queue, and a
// thread given up on may still use one.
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

std::string describe(const std::vector<FilterChange>& changes) {
    std::string text;
    for (const FilterChange& change : changes) {
        text += (text.empty() ? "" : "; ") + std::string(change.section) + "/" + change.key + " = " +
                std::to_string(change.value);
    }
    return text;
}

}  // namespace

SaveQueue::SaveQueue(std::filesystem::path stateFile, std::string shown)
    : stateFile_(std::move(stateFile)), shown_(std::move(shown)) {}

void SaveQueue::saveNow(const std::vector<FilterChange>& changes, SaveClock::duration lockBound) {
    giveUpAt_ = SaveClock::now() + lockBound;
    record(ledger_, changes);
    const std::shared_ptr<spdlog::logger> log = spdlog::default_logger();
    const SaveResult result = saveDue(stateFile_, shown_, ledger_, *log,
                                      {.giveUpAt = &giveUpAt_, .removeLeftovers = true, .failures = &failures_});
    if (result == SaveResult::GaveUp) {
        log->warn("Savefile {} stays locked by another copy of the game; it is written with the next change",
                  shown_);
    }
    settle(ledger_, result);
    giveUpAt_ = SaveClock::time_point::max();
}

void SaveQueue::hand(std::vector<FilterChange> changes) {
    std::unique_lock lock(mutex_);
    if (handed_.empty()) {
        handed_.swap(changes);
    } else {
        handed_.insert(handed_.end(), std::make_move_iterator(changes.begin()), std::make_move_iterator(changes.end()));
    }
    if (scheduled_ || stopping_) {
        return;
    }
    // Without a thread to spare, the changes wait for the next change or the
    // stop: the game's frame never waits for the disk or another copy's lock.
    scheduled_ = worker_.submit();
}

WriteProblems SaveQueue::takeFailures() {
    // A plain read first: in the frames without a failed save, nothing is written.
    if (failures_.load(std::memory_order_relaxed) == 0) {
        return 0;
    }
    return failures_.exchange(0, std::memory_order_relaxed);
}

void SaveQueue::runOn(void* self) { static_cast<SaveQueue*>(self)->run(); }

void SaveQueue::run() {
    // Held for the run, so that the log it writes to outlives a shutdown of the registry's loggers.
    const std::shared_ptr<spdlog::logger> log = spdlog::default_logger();
    std::unique_lock lock(mutex_);
    if (stopping_) {
        return;  // finish saves what is left
    }
    inRun_ = true;
    while (!handed_.empty()) {
        std::vector<FilterChange> taken;
        taken.swap(handed_);
        lock.unlock();
        record(ledger_, taken);
        std::string entries = ledger_.dueText();
        lock.lock();
        inFlight_ = std::move(entries);
        lock.unlock();
        const SaveResult result =
            saveDue(stateFile_, shown_, ledger_, *log,
                    {.giveUpAt = &giveUpAt_, .removeLeftovers = false, .failures = &failures_});
        settle(ledger_, result);
        lock.lock();
        if (result == SaveResult::GaveUp) {
            break;  // only a stop sets a moment to give up: finish takes over
        }
    }
    inFlight_.clear();
    inRun_ = false;
    scheduled_ = false;
    idle_.notify_all();
}

void SaveQueue::awaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (handed_.empty() && !scheduled_) || stopping_; });
}

bool SaveQueue::finish(SaveClock::duration bound) {
    const SaveClock::time_point deadline = SaveClock::now() + bound;
    std::unique_lock lock(mutex_);
    stopping_ = true;
    // A save waiting for another copy's lock gives up a little before the
    // bound, so that what it held is saved here or named in the log.
    giveUpAt_ = deadline - bound / 4;
    if (!idle_.wait_until(lock, deadline, [this] { return !inRun_; })) {
        std::string entries = inFlight_;
        const std::string handed = describe(handed_);
        entries += (entries.empty() || handed.empty() ? "" : "; ") + handed;
        lock.unlock();
        logAbandoned(entries);
        return false;
    }
    std::vector<FilterChange> left;
    left.swap(handed_);
    lock.unlock();
    worker_.finish();
    record(ledger_, left);
    if (!ledger_.hasDue()) {
        return true;
    }
    const std::shared_ptr<spdlog::logger> log = spdlog::default_logger();
    const SaveResult result = saveDue(stateFile_, shown_, ledger_, *log,
                                      {.giveUpAt = &giveUpAt_, .removeLeftovers = false, .failures = &failures_});
    if (result == SaveResult::GaveUp) {
        logAbandoned(ledger_.dueText());
    }
    settle(ledger_, result);
    return true;
}

void SaveQueue::logAbandoned(const std::string& entries) {
    spdlog::default_logger()->error(
        "The save to savefile {} was abandoned: it did not finish in time when Brushwatch stopped. Filters it "
        "held: {}",
        shown_, cutForLog(entries));
}

std::shared_ptr<SaveQueue> startSaveQueue(const std::filesystem::path& stateFile, const std::string& shown) {
    auto queue = std::make_shared<SaveQueue>(stateFile, shown);
    Register& listed = saveRegister();
    const std::lock_guard lock(listed.mutex);
    listed.queues.push_back(queue);
    return queue;
}

void stopSaveQueue(const std::shared_ptr<SaveQueue>& queue, SaveClock::duration bound) {
    if (!queue->finish(bound)) {
        keepModuleLoaded();
        return;
    }
    Register& listed = saveRegister();
    const std::lock_guard lock(listed.mutex);
    std::erase(listed.queues, queue);
    if (listed.queues.empty()) {
        // The register outlives the module; an empty one holds no memory the unload would lose.
        std::vector<std::shared_ptr<SaveQueue>>().swap(listed.queues);
    }
}

bool finishStateWriters(SaveClock::duration bound) {
    std::vector<std::shared_ptr<SaveQueue>> queues;
    {
        Register& listed = saveRegister();
        const std::lock_guard lock(listed.mutex);
        queues = listed.queues;
    }
    for (const auto& queue : queues) {
        stopSaveQueue(queue, bound);
    }
    Register& listed = saveRegister();
    const std::lock_guard lock(listed.mutex);
    return listed.queues.empty();
}

void awaitStateWriters() {
    std::vector<std::shared_ptr<SaveQueue>> queues;
    {
        Register& listed = saveRegister();
        const std::lock_guard lock(listed.mutex);
        queues = listed.queues;
    }
    for (const auto& queue : queues) {
        queue->awaitIdle();
    }
}
