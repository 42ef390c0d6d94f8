// Why a file Brushwatch means to write cannot be written, in the few words a
// player reads on screen.
//
// The state writer reports each failed save's problem to the game's frame,
// which shows it once; the choice of where the log and the state file go asks
// whether the game folder takes them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

enum class WriteProblem : uint8_t {
    ReadOnlyFile,       // the file is marked read-only
    FolderNotWritable,  // its folder takes no new file: the user may not write there
    FileTooLarge,       // the file, or what would replace it, is past what Brushwatch reads
    FileUnreadable,     // the file is there but cannot be read, so it is not overwritten
    UntrustedLink,      // the path leads through a link that another user made
    WriteFailed,        // anything else the system reported: a full disk, a device error
};

// Several problems as one word, a bit each, to hand over in one atomic.
using WriteProblems = uint32_t;
constexpr WriteProblems bitOf(WriteProblem problem) { return WriteProblems{1} << static_cast<unsigned>(problem); }
inline constexpr WriteProblem kAllWriteProblems[] = {
    WriteProblem::ReadOnlyFile,   WriteProblem::FolderNotWritable, WriteProblem::FileTooLarge,
    WriteProblem::FileUnreadable, WriteProblem::UntrustedLink,     WriteProblem::WriteFailed};

// "read-only file", "folder not writable", "file too large", ...
const char* wordsFor(WriteProblem problem);

// The problem an error of writing `target` (or a file beside it) stands for.
WriteProblem writeProblemOf(const std::error_code& error, const std::filesystem::path& target);

// Whether `file` exists and is marked read-only: no write permission for
// anyone, or the read-only attribute on Windows.
bool isReadOnlyFile(const std::filesystem::path& file);
