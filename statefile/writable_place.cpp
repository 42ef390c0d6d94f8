#include "statefile/writable_place.h"

#include <string>
#include <system_error>

#include "files/file_layer.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

// Names to try when another copy of the game probes the same folder at once.
constexpr int kProbeAttempts = 8;

// The folder that holds `file`, or the nearest one above it that exists.
fs::path existingFolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    std::error_code error;
    while (!folder.empty() && !fs::exists(folder, error) && folder != folder.parent_path()) {
        folder = folder.parent_path();
    }
    return folder.empty() ? fs::path(".") : folder;
}

std::error_code probeFolder(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    for (int attempt = 0; attempt < kProbeAttempts; ++attempt) {
        fs::path probe = folder / file.filename();
        probe += "." + std::to_string(currentProcessId()) + "-" + std::to_string(attempt) + ".probe";
        error.clear();
        if (UniqueFile created = createNewFile(probe, error)) {
            created.reset();
            fs::remove(probe, error);
            return {};
        }
        if (error != std::errc::file_exists) {
            return error;
        }
    }
    return error;
}

}  // namespace

std::optional<WriteProblem> writeProblemAt(const fs::path& file) {
    if (isReadOnlyFile(file)) {
        return WriteProblem::ReadOnlyFile;
    }
    if (const std::error_code error = probeFolder(existingFolderOf(file), file)) {
        return writeProblemOf(error, file);
    }
    return std::nullopt;
}
