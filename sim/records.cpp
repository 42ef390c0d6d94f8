/*
 * Counts the recorded calls whose hash equals the wanted native's.
 */
#include "sim/records.h"

#include <algorithm>

namespace sim {

size_t CallRecord::count(uint64_t wanted) const {
    return static_cast<size_t>(std::ranges::count(calls_, wanted, &Call::hash));
}

}  // namespace sim
