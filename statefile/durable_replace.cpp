#include "statefile/durable_replace.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "statefile/write_problem.h"
#include "files/file_layer.h"
#include "statefile/temporary_files.h"

namespace fs = std::filesystem;

namespace {

// Names to try before giving up; a clash needs a file left under this process's id and number.
constexpr int kNameAttempts = 8;
// How often, and how far apart, a replace that a file open elsewhere holds up is tried.
constexpr int kBusyAttempts = 5;
constexpr std::chrono::milliseconds kBusyPause{10};

std::error_code lastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

// Writes, pushes to the disk and closes the temporary file; a failed close can also mean lost data.
std::error_code writeTemporary(UniqueFile file, std::string_view content) {
    errno = 0;
    std::error_code error = writeAll(file.get(), content) ? syncFile(file.get()) : lastError();
    errno = 0;
    if (std::fclose(file.release()) != 0 && !error) {
        error = lastError();
    }
    return error;
}

std::error_code replaceTrying(const fs::path& temporary, const fs::path& target) {
    for (int attempt = 1;; ++attempt) {
        const std::error_code error = replaceFile(temporary, target);
        if (!error || attempt == kBusyAttempts || !isFileInUse(error)) {
            return error;
        }
        std::this_thread::sleep_for(kBusyPause);
    }
}

}  // namespace

std::error_code replaceDurably(const fs::path& target, std::string_view content,
                               const std::function<bool()>& mayReplace) {
    if (isReadOnlyFile(target)) {
        return std::make_error_code(std::errc::permission_denied);
    }
    std::error_code error;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path temporary = temporaryNameFor(target);
        error.clear();
        UniqueFile file = createNewFile(temporary, error);
        if (!file) {
            if (error == std::errc::file_exists) {
                continue;
            }
            return error;
        }
        error = writeTemporary(std::move(file), content);
        if (!error && mayReplace && !mayReplace()) {
            error = std::make_error_code(std::errc::operation_canceled);
        }
        if (!error) {
            error = replaceTrying(temporary, target);
        }
        if (error) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return error;
        }
        // The new name lives in the folder, which a power cut could otherwise roll back.
        return syncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
    }
    return error;
}
