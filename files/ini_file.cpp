#include "files/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include <spdlog/spdlog.h>

#include "text/utf16.h"
#include "files/file_layer.h"
#include "log/log_text.h"

namespace fs = std::filesystem;

namespace {

IniFileLoad unreadable(std::string reason) { return {IniFileStatus::Unreadable, std::move(reason)}; }

// Only a path that is plainly not there counts as missing: anything in its
// place, or a path that cannot be checked, may hold data that must survive.
IniFileLoad openFailure(const fs::path& path, int openError) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return {IniFileStatus::Missing, "there is no such file"};
    }
    return unreadable(std::strerror(openError));
}

void reportNulBytes(const fs::path& path, NulBytes nulBytes) {
    if (nulBytes == NulBytes::EndText) {
        spdlog::warn("File {} contains NUL bytes; everything after the first one is ignored", pathForLog(path));
    } else {
        spdlog::warn("File {} contains NUL bytes; each is read as a line end", pathForLog(path));
    }
}

// Notepad saves a file as UTF-16 when "Unicode" is chosen; the file still
// reads, but only as long as every tool that touches it takes UTF-16 too.
void convertUtf16(const fs::path& path, std::string& text, Utf16Order order) {
    text = utf8FromUtf16(text, order);
    spdlog::warn("File {} is saved as UTF-16 (\"Unicode\" in Notepad). Brushwatch reads it, but its files should be "
                 "UTF-8: in Notepad, File > Save as, Encoding: UTF-8.",
                 pathForLog(path));
}

// The whole of `file`, or why it cannot be read.
IniFileLoad readWhole(std::FILE* file, std::string& text) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return unreadable("its size cannot be found");
    }
    const long length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        return unreadable("its size cannot be found");
    }
    const auto size = static_cast<std::size_t>(length);
    if (size > kMaxIniFileBytes) {
        IniFileLoad refused =
            unreadable("it holds " + std::to_string(size) + " bytes, more than the 1 MiB Brushwatch reads");
        refused.tooLarge = true;
        return refused;
    }
    try {
        text.resize(size);
    } catch (const std::bad_alloc&) {
        return unreadable("it is too large to hold in memory");
    }
    if (std::fread(text.data(), 1, size, file) != size) {
        text.clear();
        return unreadable("it cannot be read to its end");
    }
    return {IniFileStatus::Loaded, {}};
}

}  // namespace

IniFileLoad readIniText(const fs::path& path, std::string& text, NulBytes nulBytes) {
    text.clear();
    // Checked before opening: a directory reads as endless, a pipe blocks the open.
    std::error_code statusError;
    const fs::file_status status = fs::status(path, statusError);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return unreadable("it is not a regular file");
    }
    errno = 0;
    const UniqueFile file = openFile(path, "rb");
    if (!file) {
        return openFailure(path, errno);
    }
    IniFileLoad read = readWhole(file.get(), text);
    if (read.status != IniFileStatus::Loaded) {
        return read;
    }
    if (const std::optional<Utf16Order> order = utf16ByteOrderMark(text)) {
        convertUtf16(path, text, *order);
        read.fromUtf16 = true;
    }
    if (text.find('\0') != std::string::npos) {
        reportNulBytes(path, nulBytes);
        if (nulBytes == NulBytes::EndLine) {
            std::ranges::replace(text, '\0', '\n');
        }
    }
    return read;
}

IniFileLoad loadIniFile(CSimpleIniA& document, const fs::path& path, NulBytes nulBytes, std::string* text) {
    std::string read;
    std::string& parsed = text != nullptr ? *text : read;
    const IniFileLoad load = readIniText(path, parsed, nulBytes);
    if (load.status == IniFileStatus::Loaded && !parsed.empty() && document.LoadData(parsed.data(), parsed.size()) < 0) {
        return unreadable("its contents cannot be parsed");
    }
    return load;
}
