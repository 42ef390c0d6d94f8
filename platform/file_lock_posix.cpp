#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_lock.h"

namespace {

constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC;

// The lock file, opened for writing when this user may, else for reading, which flock needs no more than.
int openLockFile(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0666);
    if (descriptor >= 0 || (errno != EACCES && errno != EROFS)) {
        return descriptor;
    }
    return open(path.c_str(), O_RDONLY | kOpenFlags);
}

}  // namespace

FileLock FileLock::tryLock(const std::filesystem::path& path, std::error_code& error) {
    const int descriptor = openLockFile(path);
    if (descriptor < 0) {
        error = {errno, std::generic_category()};
        return {};
    }
    // flock, not fcntl locks: those belong to the process, so two writers of one process would not take turns.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? std::make_error_code(std::errc::resource_unavailable_try_again)
                                     : std::error_code(errno, std::generic_category());
        close(descriptor);
        return {};
    }
    return FileLock(descriptor);
}

bool FileLock::isAt(const std::filesystem::path& path) const {
    struct stat locked {};
    struct stat there {};
    return held() && fstat(static_cast<int>(handle_), &locked) == 0 && lstat(path.c_str(), &there) == 0 &&
           locked.st_dev == there.st_dev && locked.st_ino == there.st_ino;
}

void FileLock::release() {
    if (held()) {
        close(static_cast<int>(handle_));  // drops the lock
        handle_ = kNone;
    }
}
