#include "statefile/state_lock.h"

#include <algorithm>
#include <thread>

namespace {

// The first pause before a copy looks at a lock another copy holds again,
// and the longest, to which the pauses double: a brief save of the other
// copy is waited for briefly, and a hung copy costs 20 looks a second.
constexpr std::chrono::milliseconds kFirstLockPause{2};
constexpr std::chrono::milliseconds kLongestLockPause{50};

}  // namespace

std::filesystem::path lockFileOf(const std::filesystem::path& stateFile) {
    std::filesystem::path lock = stateFile;
    lock += ".lock";
    return lock;
}

FileLock lockStateFile(const std::filesystem::path& stateFile, const std::atomic<LockClock::time_point>& giveUpAt,
                       std::error_code& error, const std::function<void()>& onLongWait) {
    const std::filesystem::path lockFile = lockFileOf(stateFile);
    const LockClock::time_point tellAt = LockClock::now() + kLongLockWait;
    bool told = !onLongWait;
    std::chrono::milliseconds pause = kFirstLockPause;
    for (;;) {
        error.clear();
        FileLock lock = FileLock::tryLock(lockFile, error);
        if (lock.held() && lock.isAt(lockFile)) {
            return lock;
        }
        // A lock on a file deleted meanwhile is no lock: another copy may have locked a new one.
        if (lock.held()) {
            error = std::make_error_code(std::errc::resource_unavailable_try_again);
        }
        if (error != std::errc::resource_unavailable_try_again || LockClock::now() >= giveUpAt.load()) {
            return {};
        }
        if (!told && LockClock::now() >= tellAt) {
            told = true;
            onLongWait();
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLongestLockPause);
    }
}

bool holdsStateLock(const FileLock& lock, const std::filesystem::path& stateFile) {
    return lock.isAt(lockFileOf(stateFile));
}
