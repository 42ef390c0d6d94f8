#include "checker/locale_name.h"

#include <memory>
#include <string_view>

#include <unicode/ucol.h>

bool icuCollatesFor(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCollator, decltype(&ucol_close)> collator(ucol_open(locale, &status), &ucol_close);
    if (U_FAILURE(status) || !collator) {
        return false;
    }
    const char* valid = ucol_getLocaleByType(collator.get(), ULOC_VALID_LOCALE, &status);
    if (U_FAILURE(status) || valid == nullptr) {
        return false;
    }
    const std::string_view validName = valid;
    return !validName.empty() && validName != "root";
}
