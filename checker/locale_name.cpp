/*
 * Opens an ICU collator through the platform wrapper and judges the locale that ICU reports its
 * rules valid for. A failed open or lookup counts as false. An empty name or "root" means ICU fell
 * back to its root rules.
 */
#include "checker/locale_name.h"

#include <memory>
#include <string_view>

#include "platform/collator.h"

std::optional<bool> icuCollatesFor(const char* locale) {
    if (!platform::icuAvailable()) {
        return std::nullopt;
    }
    int32_t status = 0;
    const std::unique_ptr<platform::IcuCollator, decltype(&platform::closeIcuCollator)> collator(
        platform::openIcuCollator(locale, status), &platform::closeIcuCollator);
    // ICU reports errors as positive status and warnings as negative, so a fallback warning alone
    // does not fail here.
    if (status > 0 || !collator) {
        return false;
    }
    const char* valid = platform::collatorValidLocale(collator.get(), status);
    if (status > 0 || valid == nullptr) {
        return false;
    }
    const std::string_view validName = valid;
    return !validName.empty() && validName != "root";
}
