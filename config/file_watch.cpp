#include "config/file_watch.h"

#include <utility>

namespace {

// An empty file is one an editor has just emptied to write it anew.
std::optional<FileStamp> settledStamp(const std::filesystem::path& path) {
    std::optional<FileStamp> stamp = fileStamp(path);
    if (stamp && stamp->size == 0) {
        stamp.reset();
    }
    return stamp;
}

}  // namespace

FileWatch::FileWatch(std::filesystem::path settings, std::filesystem::path language, Clock::time_point now)
    : nextLook_(now + kLookEvery) {
    files_[Settings].path = std::move(settings);
    files_[Language].path = std::move(language);
    for (Watched& file : files_) {
        file.inEffect = settledStamp(file.path);
    }
}

bool FileWatch::look(Clock::time_point now, bool menuOpening) {
    if (now < nextLook_ && !menuOpening) {
        return false;
    }
    nextLook_ = now + kLookEvery;
    bool ready = false;
    bool saving = false;
    for (Watched& file : files_) {
        const std::optional<FileStamp> stamp = settledStamp(file.path);
        if (stamp && stamp == file.inEffect) {
            file.seen.reset();  // back as it was: an editor's undo, or a save of the same text
            continue;
        }
        if (!stamp) {
            // Missing or empty: the save is under way; what comes next starts the wait anew.
            saving = saving || file.inEffect.has_value();
            file.seen.reset();
            continue;
        }
        if (stamp == file.seen && now - file.seenSince >= kStandStill) {
            ready = true;
            continue;
        }
        if (stamp != file.seen) {
            file.seen = stamp;
            file.seenSince = now;
        }
        saving = true;
    }
    return ready && !saving;
}

bool FileWatch::standStill() const {
    for (const Watched& file : files_) {
        if (settledStamp(file.path) != (file.seen ? file.seen : file.inEffect)) {
            return false;
        }
    }
    return true;
}

void FileWatch::read(const std::filesystem::path& language) {
    for (Watched& file : files_) {
        if (file.seen) {
            file.inEffect = std::exchange(file.seen, std::nullopt);
        }
    }
    if (language != files_[Language].path) {
        files_[Language].path = language;
        files_[Language].inEffect = settledStamp(language);
        files_[Language].seen.reset();
    }
}
