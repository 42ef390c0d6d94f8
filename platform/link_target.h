// The file a configured path finally names when it is a symbolic link, so that
// the state writer replaces the linked file instead of turning the link into a
// file of its own, which would leave the linked one stale.
//
// A link, at the file or at any folder on its path, and every link of a chain
// at the file, is followed only when it was made by the process's own user, or
// by the owner of the folder it stands in: in a folder that others can write
// (stateFilePath may point into a shared one), a link planted there must not
// steer a write to a file of the planter's choosing. The log's path is checked
// the same way. The policy is one for every system (link_target.cpp); each
// system only answers its questions (link_facts.h).
#pragma once

#include <filesystem>
#include <string>

struct FollowedPath {
    std::filesystem::path path;  // the file to read and replace; `path` itself when it is no link
    std::string problem;         // why the links cannot be followed, for the log; empty when they can
};

// Follows the links at `path` and on its way to the file they name, which
// need not exist yet.
FollowedPath followTrustedLinks(const std::filesystem::path& path);
