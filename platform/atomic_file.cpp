/*
 * Writes the new contents to a freshly created, uniquely named temporary file beside the target,
 * flushes and closes it, then replaces the target with it. A name clash retries with a new random
 * name, up to a fixed count. Any failure after creation removes the temporary file. When asked,
 * the target's old file is first added under a ".old" name with the same unique stem, and that
 * name is reported only if the replace succeeded.
 */
#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "platform/file_io.h"

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
// Names to try before giving up; a clash needs another writer to draw the same 64 random bits.
constexpr int kNameAttempts = 8;

// A failure that left errno at zero is reported as EIO, so a failed step never yields an empty
// error code.
std::error_code lastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

bool isReadOnly(const fs::path& target) {
    std::error_code ignored;
    const fs::file_status status = fs::status(target, ignored);
    // A missing target or a failed status counts as writable. Only an existing file with no write
    // bit for anyone is refused.
    return fs::exists(status) && (status.permissions() & kAnyWrite) == fs::perms::none;
}

// "state.ini.<pid>-<random>" beside `target`, for names of this call's own.
fs::path uniqueName(const fs::path& target) {
    std::random_device entropy;
    // Two 32-bit draws make the 64 random bits, and the pid keeps apart processes that happen to
    // draw alike.
    const uint64_t random = (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
    fs::path name = target;
    name += "." + std::to_string(currentProcessId()) + "-" + std::to_string(random);
    return name;
}

fs::path withExtension(fs::path name, const char* extension) {
    name += extension;
    return name;
}

// Renames `temporary` over `target`, keeping `target`'s old file under
// `retired` when asked and the file system allows.
std::error_code replaceKeepingOld(const fs::path& temporary, const fs::path& target, const fs::path& unique,
                                  fs::path* retired) {
    const fs::path oldName = withExtension(unique, ".old");
    // The old name is only added when the caller asked for it. If adding it fails, the replace
    // still goes ahead without one.
    const bool kept = retired != nullptr && addFileName(target, oldName);
    const std::error_code error = replaceFile(temporary, target);
    if (kept && !error) {
        *retired = oldName;
    } else if (kept) {
        std::error_code ignored;
        fs::remove(oldName, ignored);
    }
    return error;
}

// Writes and closes the temporary file; a failed close can also mean lost data.
std::error_code writeTemporary(UniqueFile file, std::string_view content) {
    // Cleared first, so lastError reflects only what this write, flush or close set.
    errno = 0;
    const bool written = writeAll(file.get(), content) && std::fflush(file.get()) == 0;
    std::error_code error = written ? std::error_code{} : lastError();
    if (std::fclose(file.release()) != 0 && !error) {
        error = lastError();
    }
    return error;
}

}  // namespace

std::error_code writeFileAtomically(const fs::path& target, std::string_view content, fs::path* retired) {
    if (retired != nullptr) {
        retired->clear();
    }
    if (isReadOnly(target)) {
        return std::make_error_code(std::errc::permission_denied);
    }
    std::error_code error;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path unique = uniqueName(target);
        const fs::path temporary = withExtension(unique, ".tmp");
        error.clear();
        // Only an existing name leads to a retry. Any other creation error ends the call at once,
        // with no file to remove.
        UniqueFile file = createNewFile(temporary, error);
        if (!file) {
            if (error == std::errc::file_exists) {
                continue;
            }
            return error;
        }
        error = writeTemporary(std::move(file), content);
        if (!error) {
            error = replaceKeepingOld(temporary, target, unique, retired);
        }
        if (error) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
        }
        return error;
    }
    // Reached only after every attempt met an existing name, so the last file_exists error is
    // returned.
    return error;
}
