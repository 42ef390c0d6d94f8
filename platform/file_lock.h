// An exclusive lock on a lock file that every process taking it respects, so
// that copies of the game take turns at a file they share. The system drops
// it when its holder ends, however it ends.
//
// The state file's writer holds one from reading the file to replacing it.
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
    // file when it is missing (a link there is never followed). Otherwise the
    // result holds nothing and `error` says why: resource_unavailable_try_again
    // while another holds it.
    static FileLock tryLock(const std::filesystem::path& path, std::error_code& error);

    bool held() const { return handle_ != kNone; }

private:
    static constexpr intptr_t kNone = -1;
    explicit FileLock(intptr_t handle) : handle_(handle) {}
    void release();

    intptr_t handle_ = kNone;  // the platform's descriptor or handle of the open lock file
};
