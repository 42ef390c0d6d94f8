// Whether a LOCALE value names a locale ICU has collation rules for.
//
// The language check asks it of the language file's LOCALE.
#pragma once

#include <optional>

// True when ICU's collator for `locale` is valid for that locale or one of its
// parents ("en" for "en_US"), false when ICU falls back to its root rules for
// want of any (a misspelt "eng", an empty name). ucol_open's status cannot
// tell: it warns of a fallback for "en" and "fr" too, whose rules are root's.
// None when this system has no ICU to ask (Windows before 10 1903, Wine).
std::optional<bool> icuCollatesFor(const char* locale);
