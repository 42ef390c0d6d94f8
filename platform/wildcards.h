// Expansion of a wildcard pattern in a file name ("Langs\*.ini"), which the
// Windows command prompt leaves to the program, and POSIX shells do before it
// starts.
//
// brushwatch-check expands its arguments through it.
#pragma once

#include <filesystem>
#include <vector>

// True when the last part of `pattern` holds '*' or '?'.
bool hasWildcards(const std::filesystem::path& pattern);

// The files whose names match the last part of `pattern` in the folder its
// other parts name, sorted; letter case counts as the system's file names
// count it. None when nothing matches.
std::vector<std::filesystem::path> filesMatching(const std::filesystem::path& pattern);
