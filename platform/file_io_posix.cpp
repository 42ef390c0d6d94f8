/*
 * POSIX steps of the file layer: plain fopen and rename, with fsync on the file and on its folder
 * so a replace lasts; failures come back as generic error codes taken from errno.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_io.h"

namespace {

// Falls back to EIO when errno is zero, so a failure never returns an empty code, which would read
// as success.
std::error_code lastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

}  // namespace

UniqueFile openPlatformFile(const std::filesystem::path& path, const char* mode) {
    return UniqueFile(std::fopen(path.c_str(), mode));
}

std::error_code syncPlatformFile(std::FILE* file) {
    // Cleared first, so lastError reports only what fflush or fsync set.
    errno = 0;
    if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) {
        return lastError();
    }
    return {};
}

std::error_code replacePlatformFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        return lastError();
    }
    return {};
}

std::error_code syncPlatformFolder(const std::filesystem::path& folder) {
    // An empty folder means the current one, as a bare file name's parent path is empty.
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return lastError();
    }
    std::error_code error;
    if (fsync(descriptor) != 0) {
        error = lastError();
    }
    close(descriptor);
    return error;
}

UniqueFile createPlatformNewFile(const std::filesystem::path& path, std::error_code& error) {
    // O_EXCL fails on any link at `path`, dangling or not, so none is followed.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = lastError();
        return nullptr;
    }
    UniqueFile file(fdopen(descriptor, "wb"));
    if (!file) {
        error = lastError();
        close(descriptor);
    }
    return file;
}

bool isFileInUse(const std::error_code&) { return false; }
