// The lock that copies of the game sharing a state file take turns at: held
// from reading the file to replacing it, so that no copy replaces the file
// with one merged from contents another copy has replaced meanwhile.
//
// The state writer takes it for every save. Reads take none: the file is
// only ever replaced whole, so a reader sees the old file or the new one.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/file_lock.h"

using LockClock = std::chrono::steady_clock;

// How long a wait for another copy's lock lasts before the player is told of it.
inline constexpr std::chrono::seconds kLongLockWait{1};

// The lock file beside `stateFile`: "<state file>.lock".
std::filesystem::path lockFileOf(const std::filesystem::path& stateFile);

// Takes the lock of `stateFile`, waiting while another copy holds it until
// the moment `giveUpAt` holds, which is read again while waiting. The wait
// looks again at most about 20 times a second; `onLongWait`, unless empty, is
// called once when it has lasted kLongLockWait. A lock taken on a file that
// is no longer the lock file (deleted or replaced meanwhile) is let go and
// taken again. Otherwise the result holds nothing and `error` says why
// (resource_unavailable_try_again: the wait ran out).
FileLock lockStateFile(const std::filesystem::path& stateFile, const std::atomic<LockClock::time_point>& giveUpAt,
                       std::error_code& error, const std::function<void()>& onLongWait = {});

// Whether `lock` still holds the lock file of `stateFile`, and not a file
// deleted or replaced since it was taken.
bool holdsStateLock(const FileLock& lock, const std::filesystem::path& stateFile);
