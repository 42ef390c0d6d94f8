#include "config/state_lock.h"

#include <thread>

namespace {

// How long a copy waits before it looks at a lock another copy holds again.
constexpr std::chrono::milliseconds kLockPause{2};

}  // namespace

std::filesystem::path lockFileOf(const std::filesystem::path& stateFile) {
    std::filesystem::path lock = stateFile;
    lock += ".lock";
    return lock;
}

FileLock lockStateFile(const std::filesystem::path& stateFile, const std::atomic<LockClock::time_point>& giveUpAt,
                       std::error_code& error) {
    const std::filesystem::path lockFile = lockFileOf(stateFile);
    for (;;) {
        error.clear();
        FileLock lock = FileLock::tryLock(lockFile, error);
        if (lock.held() || error != std::errc::resource_unavailable_try_again || LockClock::now() >= giveUpAt.load()) {
            return lock;
        }
        std::this_thread::sleep_for(kLockPause);
    }
}
