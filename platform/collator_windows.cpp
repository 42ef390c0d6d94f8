#include "platform/collator.h"

#include <windows.h>

namespace platform {

namespace {

// ICU's C signatures; UErrorCode and UCollationResult are int-sized enums.
using OpenFn = IcuCollator* (*)(const char* locale, int32_t* status);
using CollateFn = int32_t (*)(const IcuCollator* collator, const char* a, int32_t aLength, const char* b,
                              int32_t bLength, int32_t* status);
using CloseFn = void (*)(IcuCollator* collator);
using LocaleByTypeFn = const char* (*)(const IcuCollator* collator, int32_t type, int32_t* status);

// ICU's ULOC_VALID_LOCALE.
constexpr int32_t kValidLocale = 1;

struct IcuFunctions {
    OpenFn open = nullptr;
    CollateFn collate = nullptr;
    CloseFn close = nullptr;
    LocaleByTypeFn localeByType = nullptr;  // only the checker asks; the plug-in does without
};

template <class Fn>
Fn lookUp(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Windows 10 1903 and later ship ICU as icu.dll, exporting the C API without
// version suffixes. Only System32 is searched, so that no icu.dll placed in
// the game folder is loaded into the game. The library stays loaded for the
// life of the process: unloading it from a DLL's detach is unsafe.
const IcuFunctions& icu() {
    static const IcuFunctions functions = [] {
        IcuFunctions found;
        const HMODULE module = LoadLibraryExW(L"icu.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (module == nullptr) {
            return found;
        }
        found.open = lookUp<OpenFn>(module, "ucol_open");
        found.collate = lookUp<CollateFn>(module, "ucol_strcollUTF8");
        found.close = lookUp<CloseFn>(module, "ucol_close");
        if (found.open == nullptr || found.collate == nullptr || found.close == nullptr) {
            return IcuFunctions{};
        }
        found.localeByType = lookUp<LocaleByTypeFn>(module, "ucol_getLocaleByType");
        return found;
    }();
    return functions;
}

}  // namespace

IcuCollator* openIcuCollator(const char* locale, int32_t& status) {
    status = 0;
    if (icu().open == nullptr) {
        return nullptr;
    }
    return icu().open(locale, &status);
}

int32_t collateUtf8(const IcuCollator* collator, const char* a, int32_t aLength, const char* b, int32_t bLength,
                    int32_t& status) {
    status = 0;
    // A collator exists only when ICU was found.
    return icu().collate(collator, a, aLength, b, bLength, &status);
}

void closeIcuCollator(IcuCollator* collator) {
    if (icu().close != nullptr) {
        icu().close(collator);
    }
}

const char* collatorValidLocale(const IcuCollator* collator, int32_t& status) {
    status = 0;
    if (icu().localeByType == nullptr) {
        return nullptr;
    }
    return icu().localeByType(collator, kValidLocale, &status);
}

bool icuAvailable() { return icu().open != nullptr; }

}  // namespace platform
