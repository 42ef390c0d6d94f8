/*
 * Turns a failed write's error code into a WriteProblem, and a WriteProblem into words for the
 * log; writeProblemOf asks isReadOnlyFile to tell whether a refusal is the file's or its folder's.
 */
#include "statefile/write_problem.h"

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

bool isDenied(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
           error == std::errc::read_only_file_system;
}

}  // namespace

const char* wordsFor(WriteProblem problem) {
    switch (problem) {
        case WriteProblem::ReadOnlyFile: return "read-only file";
        case WriteProblem::FolderNotWritable: return "folder not writable";
        case WriteProblem::FileTooLarge: return "file too large";
        case WriteProblem::FileUnreadable: return "file cannot be read";
        case WriteProblem::UntrustedLink: return "link made by another user";
        case WriteProblem::WriteFailed: break;
    }
    // WriteFailed and any value outside the listed cases reach this shared fallback.
    return "write failed";
}

WriteProblem writeProblemOf(const std::error_code& error, const fs::path& target) {
    if (error == std::errc::file_too_large) {
        return WriteProblem::FileTooLarge;
    }
    if (!isDenied(error)) {
        return WriteProblem::WriteFailed;
    }
    // A refusal is the file's only when it exists with no write bit at all; a missing file, or a
    // status that cannot be read, counts as the folder's.
    return isReadOnlyFile(target) ? WriteProblem::ReadOnlyFile : WriteProblem::FolderNotWritable;
}

bool isReadOnlyFile(const fs::path& file) {
    std::error_code ignored;
    const fs::file_status status = fs::status(file, ignored);
    return fs::exists(status) && (status.permissions() & kAnyWrite) == fs::perms::none;
}
