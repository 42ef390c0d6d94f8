/*
 * Queues files to sync and old names to remove under mutex_, and runs them on a worker. running_
 * marks a run that is under way or submitted, so schedule starts at most one at a time. run takes
 * one path at a time, removes the retired names gathered so far, and syncs the path under files_,
 * so a caller holding holdFiles waits for it. Failures collect as text for takeFailures.
 */
#include "platform/deferred_sync.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/file_io.h"
#include "platform/narrow_path.h"

DeferredSync::~DeferredSync() { finish(); }

void DeferredSync::finish() {
    worker_.finish();
    bool left = false;
    {
        const std::lock_guard lock(mutex_);
        // If running_ is still set after the worker has finished, the queued work was not done, so
        // it is done here on the caller's thread.
        left = running_;
    }
    if (left) {
        run();
    }
}

void DeferredSync::runOn(void* self) { static_cast<DeferredSync*>(self)->run(); }

std::unique_lock<std::mutex> DeferredSync::holdFiles() { return std::unique_lock(files_); }

namespace {

// The thread may get to a path after the working directory changed.
std::filesystem::path absoluteOf(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute;
}

}  // namespace

void DeferredSync::schedule(const std::filesystem::path& path, const std::filesystem::path& retired) {
    const std::filesystem::path file = absoluteOf(path);
    const std::filesystem::path oldName = retired.empty() ? retired : absoluteOf(retired);
    std::unique_lock lock(mutex_);
    if (!oldName.empty()) {
        retired_.push_back(oldName);
    }
    // A path already queued is not added again, since one sync after the latest replace covers
    // both.
    if (std::ranges::find(pending_, file) == pending_.end()) {
        pending_.push_back(file);
    }
    if (running_) {
        return;
    }
    running_ = true;
    if (!worker_.submit()) {
        // Without a thread to spare, durability still comes first.
        lock.unlock();
        run();
    }
}

void DeferredSync::drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_; });
}

std::vector<std::string> DeferredSync::takeFailures() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void DeferredSync::run() {
    for (;;) {
        std::filesystem::path path;
        std::vector<std::filesystem::path> retired;
        {
            const std::lock_guard lock(mutex_);
            if (pending_.empty()) {
                running_ = false;
                idle_.notify_all();
                return;
            }
            path = std::move(pending_.front());
            pending_.erase(pending_.begin());
            // Every retired name queued so far is taken with each path, so names are removed
            // before that path's sync, however many schedules added them.
            retired.swap(retired_);
        }
        for (const std::filesystem::path& name : retired) {
            std::error_code ignored;
            std::filesystem::remove(name, ignored);
        }
        std::error_code error;
        {
            const std::lock_guard hold(files_);
            error = syncToDisk(path);
        }
        if (error) {
            const std::lock_guard lock(mutex_);
            failures_.push_back(narrowPath(path) + ": " + error.message());
        }
    }
}
