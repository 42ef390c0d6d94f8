/*
 * Decides which state file start-up reads and which one saves go to, choosing between the game
 * folder's file and state.ini in the per-user folder. When the game folder's file cannot be
 * written, saves go to the user file. Reading takes whichever of the two was written last. A
 * stateFilePath in the settings skips this choice entirely.
 */
#include "config/state_place.h"

#include <system_error>

#include "config/settings_sections.h"
#include "statefile/writable_place.h"
#include "platform/user_folder.h"

namespace fs = std::filesystem;

namespace {

// When `file` was last written; none when it is not there.
std::optional<fs::file_time_type> writtenAt(const fs::path& file) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(file, error);
    if (error) {
        return std::nullopt;
    }
    return time;
}

// The file of the two that was written last, `first` on a tie; `fallback` when neither is there.
fs::path latestOf(const fs::path& first, const fs::path& second, const fs::path& fallback) {
    const std::optional<fs::file_time_type> firstTime = writtenAt(first);
    const std::optional<fs::file_time_type> secondTime = writtenAt(second);
    // The second file wins only when it is strictly newer or the first is missing, so equal times
    // read the first.
    if (secondTime && (!firstTime || *secondTime > *firstTime)) {
        return second;
    }
    // With neither file present, the fallback (the save target) is returned as the read place too.
    return firstTime ? first : fallback;
}

}  // namespace

StatePlaces chooseStatePlaces(const fs::path& gameFile) {
    const std::optional<fs::path> userFolder = perUserFolder();
    if (!userFolder) {
        // With no user folder there is nowhere else to go: both places are the game file, and no
        // write problem is reported even if it cannot be written.
        return {gameFile, gameFile, std::nullopt};
    }
    const fs::path userFile = *userFolder / "state.ini";
    const std::optional<WriteProblem> problem = writeProblemAt(gameFile);
    const fs::path saveTo = problem ? userFile : gameFile;
    return {latestOf(gameFile, userFile, saveTo), saveTo, problem};
}

StatePlaces statePlacesOf(const CSimpleIniA& settings, const fs::path& configured) {
    // Any stateFilePath line at all counts as named, and configured is then used for both reading
    // and saving.
    if (settings.GetValue(kGeneral, "stateFilePath") != nullptr) {
        return {configured, configured, std::nullopt};
    }
    return chooseStatePlaces(configured);
}
