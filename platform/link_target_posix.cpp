#include "platform/link_target.h"
#include "platform/narrow_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The system's own bound on links in one path.
constexpr int kMostLinks = 40;

// Whether a link owned by `owner` in `link`'s folder may steer a write.
bool trusted(const fs::path& link, uid_t owner) {
    if (owner == geteuid()) {
        return true;
    }
    struct stat folder {};
    const fs::path parent = link.has_parent_path() ? link.parent_path() : fs::path(".");
    return stat(parent.c_str(), &folder) == 0 && folder.st_uid == owner;
}

// Why a folder on the way to `path` must not be followed, or "".
std::string untrustedFolder(const fs::path& path) {
    fs::path folder;
    for (auto part = path.begin(); part != path.end() && std::next(part) != path.end(); ++part) {
        folder /= *part;
        struct stat status {};
        if (part->empty() || *part == "/" || lstat(folder.c_str(), &status) != 0) {
            continue;
        }
        if (S_ISLNK(status.st_mode) && !trusted(folder, status.st_uid)) {
            return "its folder " + narrowPath(folder) + " is a symbolic link that another user made";
        }
    }
    return {};
}

}  // namespace

FollowedPath followTrustedLinks(const fs::path& path) {
    if (std::string problem = untrustedFolder(path); !problem.empty()) {
        return {path, std::move(problem)};
    }
    fs::path current = path;
    for (int links = 0; links < kMostLinks; ++links) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0) {
            // Nothing there yet, or nothing that can be looked at: the writer's own steps report the rest.
            return {current, {}};
        }
        if (!S_ISLNK(status.st_mode)) {
            return {current, {}};
        }
        if (!trusted(current, status.st_uid)) {
            return {current, "it is a symbolic link that another user made"};
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(current, error);
        if (error) {
            return {current, error.message()};
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return {current, std::strerror(ELOOP)};
}
