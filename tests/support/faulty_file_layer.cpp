// The tests' side of the file layer: the system's files, failing where a
// test asked through fileFaults(), and the steps of a save recorded.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "files/file_layer.h"
#include "tests/support/file_faults.h"

namespace {

// Keeps a step only while a test has set recordSteps. The step names are those listed in
// FileFaults.
void recordStep(std::string step) {
    if (fileFaults().recordSteps) {
        fileFaults().steps.push_back(std::move(step));
    }
}

}  // namespace

// Built on first use and alive until exit, so faults a test sets stay in force until a test clears
// them.
FileFaults& fileFaults() {
    static FileFaults faults;
    return faults;
}

SyncStall& syncStall() {
    static SyncStall stall;
    return stall;
}

// Clearing began_ makes awaitStall wait for this armed stall, not for an earlier one.
void SyncStall::stallNext(std::chrono::milliseconds length) {
    const std::lock_guard lock(mutex_);
    next_ = length;
    began_ = false;
}

// Returns true at once if a stall already began since it was armed, and false when `bound` passes
// first.
bool SyncStall::awaitStall(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [this] { return began_; });
}

bool SyncStall::stalling() {
    const std::lock_guard lock(mutex_);
    return stalling_;
}

// Dropping next_ cancels a stall not yet begun. Clearing stalling_ and notifying wakes a stall
// under way, because its wait predicate turns true.
void SyncStall::release() {
    const std::lock_guard lock(mutex_);
    next_.reset();
    stalling_ = false;
    changed_.notify_all();
}

// Consumes next_, so only one push stalls per stallNext. began_ stays true after the stall ends.
void SyncStall::stallHere() {
    std::unique_lock lock(mutex_);
    if (!next_) {
        return;
    }
    // With 500 ms armed, the push waits until now plus 500 ms, or less if release comes first.
    const auto until = std::chrono::steady_clock::now() + *next_;
    next_.reset();
    stalling_ = began_ = true;
    changed_.notify_all();
    changed_.wait_until(lock, until, [this] { return !stalling_; });
    stalling_ = false;
    changed_.notify_all();
}

// Only modes containing 'r' fail, such as "rb" or "r+b", and errno is set as for a file another
// program holds.
UniqueFile openFile(const std::filesystem::path& path, const char* mode) {
    const FileFaults& faults = fileFaults();
    if (std::strchr(mode, 'r') != nullptr && !faults.unreadableFile.empty() && path == faults.unreadableFile) {
        errno = EACCES;
        return nullptr;
    }
    return openPlatformFile(path, mode);
}

// The budget counts down across calls. With 10 bytes left, a 25-byte write writes 10, leaves 0 and
// fails with ENOSPC, and every later write then writes nothing and fails.
bool writeAll(std::FILE* file, std::string_view data) {
    recordStep("write");
    std::size_t allowed = data.size();
    std::optional<std::size_t>& budget = fileFaults().writableBytes;
    if (budget) {
        allowed = std::min(allowed, *budget);
        *budget -= allowed;
    }
    if (std::fwrite(data.data(), 1, allowed, file) != allowed) {
        return false;
    }
    if (allowed < data.size()) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

std::error_code syncFile(std::FILE* file) {
    recordStep("sync file");
    syncStall().stallHere();
    // The stall comes before either fault, and a throw takes precedence over a failure.
    if (fileFaults().syncThrows) {
        throw std::bad_alloc();
    }
    if (fileFaults().syncFails) {
        return std::make_error_code(std::errc::io_error);
    }
    return syncPlatformFile(file);
}

std::error_code replaceFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    recordStep("replace " + target.filename().string());
    return replacePlatformFile(source, target);
}

std::error_code syncFolder(const std::filesystem::path& folder) {
    recordStep("sync folder");
    return syncPlatformFolder(folder);
}

// Only the direct parent is compared, so files in subfolders of the unwritable folder are still
// created.
UniqueFile createNewFile(const std::filesystem::path& path, std::error_code& error) {
    const std::filesystem::path& folder = fileFaults().unwritableFolder;
    if (!folder.empty() && path.parent_path() == folder) {
        error = std::make_error_code(std::errc::permission_denied);
        return nullptr;
    }
    return createPlatformNewFile(path, error);
}
