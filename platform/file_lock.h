// An exclusive lock on a lock file that every process taking it respects, so
// that copies of the game take turns at a file they share. The system drops
// it when its holder ends, however it ends.
//
// The state file's writer holds one from reading the file to replacing it,
// and asks whether the file it locked is still the lock file: a player or a
// cleaning tool may delete the lock file while it is held, and the next copy
// then locks a new file under the same name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

class FileLock {
public:
    FileLock() = default;
    // Releases the lock.
    ~FileLock() { release(); }
    FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}
    FileLock& operator=(FileLock&& other) noexcept {
        if (this != &other) {
            release();
            handle_ = std::exchange(other.handle_, kNone);
        }
        return *this;
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on the file at `path` if no one holds it, creating the
    // file when it is missing (a link there is never followed). A lock file
    // this user may read but not write is locked all the same. Otherwise the
    // result holds nothing and `error` says why: resource_unavailable_try_again
    // while another holds it.
    static FileLock tryLock(const std::filesystem::path& path, std::error_code& error);

    bool held() const { return handle_ != kNone; }

    // Whether the file this lock holds is the one at `path` now; false when
    // that file was deleted or replaced since, or nothing is held.
    bool isAt(const std::filesystem::path& path) const;

private:
    static constexpr intptr_t kNone = -1;
    explicit FileLock(intptr_t handle) : handle_(handle) {}
    void release();

    intptr_t handle_ = kNone;  // the platform's descriptor or handle of the open lock file
};
