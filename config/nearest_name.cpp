/*
 * Picks the known name closest to a given one by a letter-case-blind edit distance. It keeps a
 * single row of the distance table and stops early once a candidate cannot come within the bound.
 * nearestName lowers that bound below the best distance found so far, so a later candidate
 * replaces an earlier one only when it is strictly nearer.
 */
#include "config/nearest_name.h"

#include <algorithm>
#include <vector>

#include "config/ini_scan.h"

namespace {

// The edit distance of `a` and `b`, or `limit` + 1 once it is sure to exceed `limit`.
size_t editDistance(std::string_view a, std::string_view b, size_t limit) {
    // A length gap alone already costs that many insertions or deletions, so no table is built:
    // "ab" against "abcdef" with limit 1 differs by 4 and returns 2 at once.
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) {
        return limit + 1;
    }
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        size_t lowest = row[0];
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const size_t change = lowerIniLetter(a[i - 1]) == lowerIniLetter(b[j - 1]) ? 0 : 1;
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + change});
            diagonal = above;
            lowest = std::min(lowest, row[j]);
        }
        // No later row can have a cell below this row's smallest one, so once every cell passes
        // the limit the final distance must pass it too.
        if (lowest > limit) {
            return limit + 1;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string_view> nearestName(std::string_view name, std::span<const std::string_view> known) {
    std::optional<std::string_view> nearest;
    size_t nearestDistance = 0;
    for (const std::string_view candidate : known) {
        // The bound is the longer length divided by four, rounded up. For "GAMPAD" against
        // "GAMEPAD" it is (7 + 3) / 4 = 2, and the one missing letter gives distance 1, which
        // passes.
        const size_t limit = std::max<size_t>(1, (std::max(name.size(), candidate.size()) + 3) / 4);
        const size_t bound = nearest ? std::min(limit, nearestDistance - 1) : limit;
        // An exact match cannot be beaten, so the search ends at the first one.
        if (nearest && nearestDistance == 0) {
            break;
        }
        if (const size_t distance = editDistance(name, candidate, bound); distance <= bound) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}
