/*
 * Makes ICU collators and compares texts with them, falling back to byte order whenever no
 * collator could be made.
 */
#include "menu/collation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <spdlog/spdlog.h>

#include "menu/byte_order.h"
#include "log/log_text.h"

namespace {

int32_t lengthOf(std::string_view text) {
    // ICU takes int32 lengths, so text longer than INT32_MAX bytes is compared by its first
    // INT32_MAX bytes only.
    return static_cast<int32_t>(std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

Collator createCollator(const char* locale) {
    int32_t status = 0;
    Collator collator{platform::openIcuCollator(locale, status)};
    // A negative status only says ICU fell back to other rules, which is fine.
    if (status > 0 || !collator) {
        spdlog::error("ICU collator creation faild for locale \"{}\"", cutForLog(locale));
        // A null collator makes collatorLess compare by bytes, so sorting still works without ICU.
        return nullptr;
    }
    return collator;
}

bool collatorLess(const Collator& collator, std::string_view a, std::string_view b) {
    if (!collator) {
        return byteLess(a, b);
    }
    int32_t status = 0;
    const int32_t result = platform::collateUtf8(collator.get(), a.data(), lengthOf(a), b.data(), lengthOf(b), status);
    // A failed comparison is only logged; the result is still used as it came back.
    if (status > 0) {
        spdlog::error("ICU comparison of UTF-8 unicode strings \"{}\" and \"{}\" failed", cutForLog(a), cutForLog(b));
    }
    // Only a negative result counts, so equal texts give false, which a strict-weak-order sort
    // needs.
    return result < 0;
}
