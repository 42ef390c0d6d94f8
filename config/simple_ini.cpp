/*
 * Builds the library's implementation once here, for the case-insensitive char document type.
 */
#define SI_IMPLEMENTATION
#include "config/simple_ini.h"

template class CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>>;
