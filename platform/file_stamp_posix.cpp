/*
 * Stats the path, following links, and stamps only regular files, joining seconds and nanoseconds
 * into one nanosecond count.
 */
#include <sys/stat.h>

#include "platform/file_stamp.h"

std::optional<FileStamp> fileStamp(const std::filesystem::path& path) noexcept {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileStamp{static_cast<int64_t>(status.st_size),
                     static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}
