// A file's size and last-write time, looked up without opening it: how the
// plug-in notices that a player saved a settings or language file while the
// game runs.
//
// The settings watch looks at most about once a second, on the script's
// frame. A look allocates nothing and calls no native.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

struct FileStamp {
    int64_t size = 0;       // bytes
    int64_t writeTime = 0;  // last write, in the platform's own ticks (ns on Linux, 100 ns on Windows)

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `path`; none when nothing is there or it cannot be
// looked at (a folder is not a file).
std::optional<FileStamp> fileStamp(const std::filesystem::path& path) noexcept;
