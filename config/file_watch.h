// When to read the settings and the language file again: the files' stamps
// (size and last-write time), looked at on the script's frame about once a
// second and when the menu opens, never from a thread of our own.
//
// A changed file counts only once it has stood still for two looks at least
// kStandStill apart, so that an editor's save in progress is never read. A
// file that is missing or empty at a look is in the middle of a save, never
// deleted. The reload owns one, for the two files in use.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>

#include "platform/file_stamp.h"

class FileWatch {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kLookEvery = std::chrono::seconds(1);
    static constexpr Clock::duration kStandStill = std::chrono::milliseconds(500);
    enum File : std::size_t { Settings, Language };

    // Watches the two files from `now` on; what they hold now is in effect.
    FileWatch(std::filesystem::path settings, std::filesystem::path language, Clock::time_point now);

    // Looks at the files when a look is due, or at once when `menuOpening`.
    // True when a file changed and has stood still since, and neither is in
    // the middle of a save: then read them, and call read() after.
    bool look(Clock::time_point now, bool menuOpening);
    // Whether `file` changed since its reading in effect.
    bool changed(File file) const { return files_[file].seen.has_value(); }
    // Whether the files still stand as the last look found them; false when a
    // save began after it, and a reading taken meanwhile may be half a save.
    bool standStill() const;
    // What the files held at the last look is in effect now (read, or refused
    // until they change again). The language file in effect may be another.
    void read(const std::filesystem::path& language);

    const std::filesystem::path& path(File file) const { return files_[file].path; }

private:
    struct Watched {
        std::filesystem::path path;
        std::optional<FileStamp> inEffect;  // what the reading in effect was read from; none: missing or empty
        std::optional<FileStamp> seen;      // a changed stamp, from its first look on
        Clock::time_point seenSince;
    };

    std::array<Watched, 2> files_;
    Clock::time_point nextLook_;
};
