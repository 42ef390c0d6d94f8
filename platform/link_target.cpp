// The link policy of every build; the system's answers come from link_facts.h.
#include "platform/link_target.h"

#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "platform/link_facts.h"
#include "platform/narrow_path.h"

namespace fs = std::filesystem;

namespace {

// Links in one chain before it counts as a loop, as Linux counts them.
constexpr int kMostLinks = 40;

// Why a folder on the way to `path` must not be followed, or "". The system
// follows the links it meets there; each is judged where it stands.
std::string untrustedFolder(const fs::path& path) {
    fs::path folder;
    for (auto part = path.begin(); part != path.end() && std::next(part) != path.end(); ++part) {
        folder /= *part;
        if (folder.relative_path().empty() || !isLink(folder) || madeByTrustedUser(folder)) {
            continue;
        }
        return "its folder " + narrowPath(folder) + " is a symbolic link or junction that another user made";
    }
    return {};
}

}  // namespace

FollowedPath followTrustedLinks(const fs::path& path) {
    if (std::string problem = untrustedFolder(path); !problem.empty()) {
        return {path, std::move(problem)};
    }
    // Every link of a chain is judged, and the last one may lead to a file not made yet.
    fs::path current = path;
    for (int links = 0; links < kMostLinks; ++links) {
        if (!isLink(current)) {
            return {current, {}};
        }
        if (!madeByTrustedUser(current)) {
            return {current, "it is a symbolic link that another user made"};
        }
        const std::optional<fs::path> next = linkTarget(current);
        if (!next) {
            return {current, "its symbolic link cannot be read"};
        }
        current = next->is_absolute() ? *next : current.parent_path() / *next;
    }
    return {current, "it is a chain of more than " + std::to_string(kMostLinks) + " symbolic links"};
}
