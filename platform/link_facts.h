// What the link policy (platform/link_target.cpp) asks the system about one
// path, answered for each system in link_target_posix.cpp and
// link_target_windows.cpp: whether it is a link, whether its maker may steer
// the plug-in's writes, and where it leads.
#pragma once

#include <filesystem>
#include <optional>

// Whether `path` itself is a symbolic link (or, on Windows, a junction).
bool isLink(const std::filesystem::path& path);

// Whether the link at `link` was made by the process's own user (on Windows
// also by an administrator, as making one needs such rights there), or by
// the owner of the folder it stands in.
bool madeByTrustedUser(const std::filesystem::path& link);

// Where the link at `link` leads, as it is written: relative to the link's
// folder, or absolute. None when it cannot be read.
std::optional<std::filesystem::path> linkTarget(const std::filesystem::path& link);
