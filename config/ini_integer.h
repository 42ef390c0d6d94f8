// Integer values of the INI documents, read the way SimpleIni reads long values.
//
// Used for key codes in the controls section and for the saved quality filters.
#pragma once

// The number in `text`: decimal, or hexadecimal after "0x"/"0X", a leading sign
// allowed. `fallback` when `text` is null, empty, 64 characters or longer, only
// "0x", or has anything left over after the number.
long parseIniInteger(const char* text, long fallback);
