// How Brushwatch opens a file on Windows: shared for reading, writing and
// deleting, so that another copy of the game may replace the file meanwhile.
#pragma once

#include <windows.h>

inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
