/*
 * On POSIX these functions pass straight through to libicu, with IcuCollator being the UCollator
 * behind an opaque type. Each call starts from U_ZERO_ERROR and copies ICU's status back as an
 * int32_t.
 */
#include "platform/collator.h"

#include <unicode/ucol.h>

namespace platform {

namespace {

UCollator* toIcu(IcuCollator* collator) { return reinterpret_cast<UCollator*>(collator); }
const UCollator* toIcu(const IcuCollator* collator) { return reinterpret_cast<const UCollator*>(collator); }

}  // namespace

IcuCollator* openIcuCollator(const char* locale, int32_t& status) {
    UErrorCode code = U_ZERO_ERROR;
    UCollator* collator = ucol_open(locale, &code);
    status = code;
    return reinterpret_cast<IcuCollator*>(collator);
}

int32_t collateUtf8(const IcuCollator* collator, const char* a, int32_t aLength, const char* b, int32_t bLength,
                    int32_t& status) {
    UErrorCode code = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(toIcu(collator), a, aLength, b, bLength, &code);
    status = code;
    // UCollationResult is UCOL_LESS, UCOL_EQUAL or UCOL_GREATER, that is -1, 0 or 1, which carries
    // the sign the header promises.
    return result;
}

void closeIcuCollator(IcuCollator* collator) { ucol_close(toIcu(collator)); }

const char* collatorValidLocale(const IcuCollator* collator, int32_t& status) {
    UErrorCode code = U_ZERO_ERROR;
    const char* locale = ucol_getLocaleByType(toIcu(collator), ULOC_VALID_LOCALE, &code);
    status = code;
    return locale;
}

bool icuAvailable() { return true; }

}  // namespace platform
