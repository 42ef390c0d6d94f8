// The folder of the user's own where Brushwatch keeps its log and saved
// filters when the game folder cannot be written (an install under Program
// Files, a game folder of another user's).
//
// The log's set-up and the choice of the state file ask it.
#pragma once

#include <filesystem>
#include <optional>

// "Brushwatch" in the user's folder for application state:
// %LOCALAPPDATA%\Brushwatch on Windows, $XDG_STATE_HOME/Brushwatch (by
// default ~/.local/state/Brushwatch) elsewhere. None when the environment
// names no such folder as an absolute path. The folder need not exist yet.
std::optional<std::filesystem::path> perUserFolder();
