/*
 * Answers the link policy's questions from lstat, which looks at the link itself, and from
 * std::filesystem's read_symlink.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "platform/link_facts.h"

namespace fs = std::filesystem;

bool isLink(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool madeByTrustedUser(const fs::path& link) {
    struct stat status {};
    if (lstat(link.c_str(), &status) != 0) {
        return false;
    }
    if (status.st_uid == geteuid()) {
        return true;
    }
    struct stat folder {};
    // A bare name's parent path is empty, so the current folder stands for it.
    const fs::path parent = link.has_parent_path() ? link.parent_path() : fs::path(".");
    // stat follows a linked folder to the folder it names.
    return stat(parent.c_str(), &folder) == 0 && folder.st_uid == status.st_uid;
}

std::optional<fs::path> linkTarget(const fs::path& link) {
    std::error_code error;
    fs::path target = fs::read_symlink(link, error);
    if (error) {
        return std::nullopt;
    }
    return target;
}
