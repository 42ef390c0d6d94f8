// The lock that copies of the game sharing a state file take turns at: held
// from reading the file to replacing it, and for the start-up's read, so that
// no copy has the file open while another replaces it (Windows refuses to
// replace a file that is open).
//
// The info loader takes it for the start-up's read, the state writer for
// every save.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/file_lock.h"

using LockClock = std::chrono::steady_clock;

// The lock file beside `stateFile`: "<state file>.lock".
std::filesystem::path lockFileOf(const std::filesystem::path& stateFile);

// Takes the lock of `stateFile`, waiting while another copy holds it until
// the moment `giveUpAt` holds, which is read again while waiting. Otherwise
// the result holds nothing and `error` says why (resource_unavailable_try_again:
// the wait ran out).
FileLock lockStateFile(const std::filesystem::path& stateFile, const std::atomic<LockClock::time_point>& giveUpAt,
                       std::error_code& error);
