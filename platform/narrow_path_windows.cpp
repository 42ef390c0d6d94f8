/*
 * Converts narrow strings to and from filesystem paths on Windows through UTF-16, and gives the
 * path length limits in characters. Input is read as UTF-8 first and falls back to the ANSI code
 * page; output is UTF-8 or empty.
 */
#include "platform/narrow_path.h"

#include <windows.h>

#include <climits>

namespace {

// `text` decoded from `codePage`; empty when it is not valid there.
std::wstring decode(UINT codePage, DWORD flags, const std::string& text) {
    const int length = static_cast<int>(text.size());
    // A first call with no buffer returns the UTF-16 length needed; the second call fills a string
    // of exactly that size.
    const int wideLength = MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
    if (wideLength <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), wideLength);
    return wide;
}

}  // namespace

std::filesystem::path pathFromNarrow(const std::string& text) {
    // The Win32 conversions take an int length, so text longer than INT_MAX yields an empty path,
    // as empty text does.
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    // MB_ERR_INVALID_CHARS makes invalid UTF-8 fail with length 0 instead of being replaced, and
    // that empty result sends the text on to the ANSI code page; if that also fails, the path is
    // empty.
    std::wstring wide = decode(CP_UTF8, MB_ERR_INVALID_CHARS, text);
    if (wide.empty()) {
        wide = decode(CP_ACP, 0, text);
    }
    return std::filesystem::path(wide);
}

std::string narrowPath(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty() || wide.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(wide.size());
    // Same two passes as decode: a size of 0 means the conversion failed and gives an empty
    // string.
    const int narrowLength = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (narrowLength <= 0) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, narrow.data(), narrowLength, nullptr, nullptr);
    return narrow;
}

// With the "\\?\" prefix; without it, far fewer.
std::size_t maxPathLength() { return 32767; }

// MAX_PATH counts the terminating NUL.
std::size_t maxFilePathLength() { return MAX_PATH - 1; }

const char* pathLengthUnit() { return "characters"; }
