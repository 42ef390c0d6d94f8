#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>

#include "platform/file_io.h"

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

std::error_code lastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

bool isReadOnly(const fs::path& target) {
    std::error_code ignored;
    const fs::file_status status = fs::status(target, ignored);
    return fs::exists(status) && (status.permissions() & kAnyWrite) == fs::perms::none;
}

// Writes and closes the temporary file; a failed close can also mean lost data.
std::error_code writeTemporary(const fs::path& temporary, std::string_view content) {
    UniqueFile file = openFile(temporary, "wb");
    if (!file) {
        return lastError();
    }
    errno = 0;
    const bool written = writeAll(file.get(), content) && flushToDisk(file.get());
    std::error_code error = written ? std::error_code{} : lastError();
    if (std::fclose(file.release()) != 0 && !error) {
        error = lastError();
    }
    return error;
}

}  // namespace

std::error_code writeFileAtomically(const fs::path& target, std::string_view content) {
    if (isReadOnly(target)) {
        return std::make_error_code(std::errc::permission_denied);
    }
    fs::path temporary = target;
    temporary += ".tmp";
    std::error_code error = writeTemporary(temporary, content);
    if (!error) {
        error = replaceFile(temporary, target);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return error;
}
