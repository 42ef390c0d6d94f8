// ICU's C collation functions as the platform provides them.
//
// The menu's collation and the checker are their callers. Linux links libicu; the Windows
// plug-in looks them up in the system's icu.dll when first asked and answers
// none where it is missing.
#pragma once

#include <cstdint>

namespace platform {

// ICU's UCollator, opaque here.
struct IcuCollator;

// ucol_open for `locale`. `status` is ICU's UErrorCode: 0 success, > 0 failure,
// < 0 a warning such as a fallback to other rules. Null when ICU is unavailable
// or fails; a non-null result goes back to closeIcuCollator.
IcuCollator* openIcuCollator(const char* locale, int32_t& status);
// ucol_strcollUTF8 on two UTF-8 strings of the given byte lengths: < 0 when a
// collates before b, 0 equal, > 0 after; `status` as for openIcuCollator.
int32_t collateUtf8(const IcuCollator* collator, const char* a, int32_t aLength, const char* b, int32_t bLength,
                    int32_t& status);
// ucol_close.
void closeIcuCollator(IcuCollator* collator);
// ucol_getLocaleByType for the valid locale: the locale whose rules the
// collator really has, "root" when it fell back to the generic ones. Null when
// it cannot tell; `status` as for openIcuCollator.
const char* collatorValidLocale(const IcuCollator* collator, int32_t& status);
// Whether this system has ICU's collation at all.
bool icuAvailable();

}  // namespace platform
