// The names of the state writer's temporary files, and the removal of those
// that a writer left behind when its process was killed in a save.
//
// A temporary file is "<state file>.<process id>-<number>.tmp", so that no two
// writers ever share one.
#pragma once

#include <cstddef>
#include <filesystem>

// A name for a temporary file beside `target` that this process has not used.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target);

// Removes every temporary file beside `target`, and the ".old" copies that
// earlier versions kept under the same kind of name, whatever process id they
// name: Wine and Proton give the game the same id in every session. Only for
// the holder of the state file's lock, as no other writer can be inside a save
// then. Files of any other name stay. Returns how many went.
std::size_t removeLeftovers(const std::filesystem::path& target);
