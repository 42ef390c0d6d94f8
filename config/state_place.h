// Where the saved filters are read at start-up and saved afterwards, when the
// settings leave the state file at its place in the game folder: there when
// Brushwatch can write it, and otherwise in the user's own folder.
//
// The user's file may also hold the latest choices of a game folder that is
// writable now (the player moved the game, or gave it write rights): the
// start-up reads whichever of the two files was written last, so that no
// choice is left behind, and saves them where they are saved from then on.
#pragma once

#include <filesystem>
#include <optional>

#include "files/simple_ini.h"
#include "statefile/write_problem.h"

struct StatePlaces {
    std::filesystem::path readFrom;  // the file whose filters the start-up reads
    std::filesystem::path saveTo;    // the file every save writes
    std::optional<WriteProblem> gameFolderProblem;  // why `saveTo` is not the game folder's file
};

// The places for the game folder's state file `gameFile`. The user's file is
// state.ini in perUserFolder. A file that is not there is never read; when
// both are there, the one written last is read, the game folder's on a tie
// (Windows builds tell file times apart by the second only).
StatePlaces chooseStatePlaces(const std::filesystem::path& gameFile);

// The places of the state file `configured` that `settings` give: a file
// that stateFilePath names is read and saved as named, whatever happens to it;
// the default one is placed by chooseStatePlaces.
StatePlaces statePlacesOf(const CSimpleIniA& settings, const std::filesystem::path& configured);
