// The choices a start reads from the other place of the default state file
// (config/state_place.h), carried into the state file before the state
// writer saves anything there. The writer keeps a value that the file holds
// over one that only repeats what the start read, so without this the state
// file's older values would stay, and the next start would read them.
//
// The state writer does it once, on its thread, before its first save.
#pragma once

#include <filesystem>

// Replaces `stateFile` with the contents of `source`, under the state file's
// lock, when the two differ. Leaves the state file as it is when `source`
// cannot be read, and when the state file is there but cannot be read (a
// state file it could not read is never overwritten).
void carryOverChoices(const std::filesystem::path& source, const std::filesystem::path& stateFile);
