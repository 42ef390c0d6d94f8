#include "platform/deferred_sync.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/file_io.h"
#include "platform/narrow_path.h"

DeferredSync::~DeferredSync() {
    drain();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::unique_lock<std::mutex> DeferredSync::holdFiles() { return std::unique_lock(files_); }

void DeferredSync::schedule(const std::filesystem::path& path, const std::filesystem::path& retired) {
    std::unique_lock lock(mutex_);
    if (!retired.empty()) {
        retired_.push_back(retired);
    }
    if (std::ranges::find(pending_, path) == pending_.end()) {
        pending_.push_back(path);
    }
    if (running_) {
        return;
    }
    // A finished thread is still joinable; it has nothing left to do but return.
    if (thread_.joinable()) {
        thread_.join();
    }
    running_ = true;
    try {
        thread_ = std::thread(&DeferredSync::run, this);
    } catch (const std::system_error&) {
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
