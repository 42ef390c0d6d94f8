// Where a checked file stands, as Brushwatch looks for it: a Brushwatch folder
// one folder too deep, and files that Notepad saved with ".txt" added to their
// names.
//
// The file check calls it for every file it is given.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "checker/file_check.h"
#include "checker/finding.h"

// For a file that is not there: where it most likely is, a copy with ".txt"
// added beside it, or the settings one folder too deep. None when the file is
// there or neither is found.
std::optional<Finding> whereTheMissingFileIs(const std::filesystem::path& path);

// The findings on where the file at `path`, of `kind`, stands.
std::vector<Finding> checkPlacement(const std::filesystem::path& path, FileKind kind);
