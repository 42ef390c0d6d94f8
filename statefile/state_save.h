// One save of the state file, from taking the lock that copies of the game
// share to replacing the file: the file is read afresh under the lock, the
// ledger's due entries are merged into it, and the result replaces it
// durably. Right before the replace the lock is checked to be still the lock
// file's: if that was deleted or replaced meanwhile, another copy may have
// saved under a new one, and the save begins again. The writer's thread saves
// through it.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <spdlog/logger.h>

#include "statefile/state_lock.h"
#include "statefile/write_problem.h"
#include "statefile/filter_ledger.h"

using SaveClock = LockClock;

enum class SaveResult {
    Saved,   // the file holds the entries that were due; the ledger knows
    Failed,  // logged; the file is as it was and the entries stay due
    GaveUp,  // the lock was not had before the moment to give up; nothing logged, nothing changed
};

struct SaveRules {
    // Waiting for the lock ends at this moment; read again while waiting.
    const std::atomic<SaveClock::time_point>* giveUpAt;
    bool removeLeftovers;  // the start-up's save also removes what killed saves left
    // A failed save sets the bit of its problem here, for the game's frame to show.
    std::atomic<WriteProblems>* failures;
    // Called once when a wait for another copy's lock has lasted kLongLockWait; may be empty.
    std::function<void()> onLongWait;
};

// Saves the ledger's due entries (and the entries the file lacks) into
// `stateFile`, logging through `log` with the path as `shown`.
SaveResult saveDue(const std::filesystem::path& stateFile, const std::string& shown, FilterLedger& ledger,
                   spdlog::logger& log, const SaveRules& rules);

// Logs that a save of the state file, named `shown`, failed and why.
void logSaveFailure(spdlog::logger& log, const std::string& shown, std::string_view reason);
