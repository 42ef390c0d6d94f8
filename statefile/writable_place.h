// Whether Brushwatch can write a file where it means to: the file, if there,
// is not read-only, and its folder takes new files (a save writes a new file
// beside the old one and puts it in the old one's place; the log rotates by
// renaming).
//
// Asked once at start-up, for the log and the state file in the game folder,
// before they go to the user's own folder instead.
#pragma once

#include <filesystem>
#include <optional>

#include "statefile/write_problem.h"

// Why `file` cannot be written; none when it can. Creates an empty file in its
// folder (the nearest folder that exists, when the folder is still to be
// made) and removes it again.
std::optional<WriteProblem> writeProblemAt(const std::filesystem::path& file);
