#include "app/file_notices.h"

#include <string>

#include "statefile/write_problem.h"
#include "platform/narrow_path.h"
#include "plugin/plugin_state.h"

namespace {

// A state file path of the player's that names one of the plug-in's other files.
constexpr const char* kRefusedStatePath = "stateFilePath refused";

std::string cannotSave(const char* why, const PluginState& state) {
    return pointingToLog(std::string("Brushwatch cannot save your choices (") + why + ")", state.options.log().file);
}

// "Brushwatch saves your choices in <where> (game folder: read-only file)"
std::string movedTo(const char* what, const std::filesystem::path& where, WriteProblem problem) {
    return std::string("Brushwatch ") + what + narrowPath(where) + " (game folder: " + wordsFor(problem) + ")";
}

}  // namespace

void showFilePlaces(PluginState& state) {
    const IniOptions& options = state.options;
    const LogPlace& log = options.log();
    const std::optional<WriteProblem>& stateMoved = options.stateMovedFor();
    // One line when both went to one folder, as they do when the game folder takes no file at all.
    if (log.gameFolderProblem && stateMoved && log.file.parent_path() == options.stateFile().parent_path()) {
        state.notices.show(movedTo("saves your choices and its log in ", log.file.parent_path(), *stateMoved));
    } else {
        if (log.gameFolderProblem) {
            state.notices.show(movedTo("writes its log to ", log.file, *log.gameFolderProblem));
        }
        if (stateMoved) {
            state.notices.show(movedTo("saves your choices in ", options.stateFile(), *stateMoved));
        }
    }
    if (!options.stateFileUsable()) {
        state.notices.showOnce(kRefusedStatePath, cannotSave(kRefusedStatePath, state));
    }
}

void showSaveFailures(PluginState& state) {
    const WriteProblems failed = state.stateWriter.takeSaveFailures();
    if (failed == 0) {
        return;
    }
    for (const WriteProblem problem : kAllWriteProblems) {
        if ((failed & bitOf(problem)) != 0) {
            state.notices.showOnce(wordsFor(problem), cannotSave(wordsFor(problem), state));
        }
    }
}
