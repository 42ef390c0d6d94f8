// Expansion of environment-variable references (%NAME%) in configured paths.
//
// IniOptions passes the configured state file path through it at start-up.
#pragma once

#include <filesystem>

// `path` with every %NAME% of a defined variable replaced by its value, worked
// on the platform's own characters (UTF-16 on Windows), so no character of a
// user's folder name is lost. An undefined name stays as written, percent signs
// included, and a % without a closing partner is kept. When the system cannot
// expand the text, or the result would be longer than any path the system
// takes (maxPathLength), the error is logged and `path` comes back unchanged.
std::filesystem::path expandEnvironment(const std::filesystem::path& path);
