/*
 * Compiles SimpleIni's member functions once, for the case-insensitive narrow document.
 */
#define SI_IMPLEMENTATION
#include "files/simple_ini.h"

template class CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>>;
