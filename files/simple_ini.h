// SimpleIni, narrow characters only, as every INI document of the plug-in uses it.
//
// Include this header rather than <SimpleIni.h>: the library's member
// functions are compiled once, in simple_ini.cpp.
#pragma once

#ifndef SI_NO_CONVERSION
#define SI_NO_CONVERSION
#endif
#include <SimpleIni.h>
