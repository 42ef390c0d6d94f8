// Expansion of environment-variable references (%NAME%) in the state file's
// configured path, with its failures logged.
//
// The settings reader passes stateFilePath through it at start-up.
#pragma once

#include <filesystem>

// `path` with every %NAME% of a defined variable replaced by its value, as the
// system expands it (platform/environment.h). When the system cannot expand
// the text, or the result would be longer than any path the system takes, the
// error is logged and `path` comes back unchanged.
std::filesystem::path expandEnvironment(const std::filesystem::path& path);
