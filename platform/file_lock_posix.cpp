#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_lock.h"

FileLock FileLock::tryLock(const std::filesystem::path& path, std::error_code& error) {
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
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

void FileLock::release() {
    if (held()) {
        close(static_cast<int>(handle_));  // drops the lock
        handle_ = kNone;
    }
}
