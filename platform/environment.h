// Expansion of environment-variable references (%NAME%) in configured paths,
// as the system does it.
//
// config/expand_environment.h logs what goes wrong; the checker asks here
// directly whether a reference names a variable.
#pragma once

#include <filesystem>

// What expanding a path's references gave.
struct ExpandedPath {
    enum class Failure {
        None,
        System,   // the system could not expand the text
        TooLong,  // the result would be longer than any path the system takes (maxPathLength)
    };
    std::filesystem::path path;  // the expanded path; the path as given on failure
    Failure failure = Failure::None;
};

// `path` with every %NAME% of a defined variable replaced by its value, worked
// on the platform's own characters (UTF-16 on Windows), so no character of a
// user's folder name is lost. An undefined name stays as written, percent signs
// included, and a % without a closing partner is kept.
ExpandedPath expandEnvironmentVariables(const std::filesystem::path& path);
