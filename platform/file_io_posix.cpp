#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_io.h"

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Opens `path` read-only and fsyncs it; a folder as well as a file.
std::error_code syncOpened(const std::filesystem::path& path, int flags) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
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

}  // namespace

UniqueFile openPlatformFile(const std::filesystem::path& path, const char* mode) {
    return UniqueFile(std::fopen(path.c_str(), mode));
}

UniqueFile createNewFile(const std::filesystem::path& path, std::error_code& error) {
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

std::error_code replaceFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        return lastError();
    }
    return {};
}

bool addFileName(const std::filesystem::path& existing, const std::filesystem::path& added) {
    return link(existing.c_str(), added.c_str()) == 0;
}

std::error_code syncToDisk(const std::filesystem::path& path) {
    if (const std::error_code error = syncOpened(path, O_NOFOLLOW)) {
        return error;
    }
    // The rename lives in the folder, which a power cut could otherwise roll back.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    return syncOpened(folder, O_DIRECTORY);
}

uint32_t currentProcessId() { return static_cast<uint32_t>(getpid()); }
