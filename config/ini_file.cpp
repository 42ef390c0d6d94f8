/*
 * Loads one file into a SimpleIni document and says why when it cannot. The path is checked to be
 * a regular file, opened in binary, sized by seeking to its end, read whole into a NUL-terminated
 * buffer within kMaxIniFileBytes, and has any embedded NUL bytes handled as `nulBytes` says before
 * it is parsed. Every failure after the open is Unreadable with a reason for the log. Only a
 * failed open whose path then reads as not found is Missing.
 */
#include "config/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <spdlog/spdlog.h>

#include "platform/file_io.h"
#include "log/log_text.h"

namespace fs = std::filesystem;

namespace {

IniFileLoad unreadable(std::string reason) { return {IniFileStatus::Unreadable, std::move(reason)}; }

// Only a path that is plainly not there counts as missing: anything in its
// place, or a path that cannot be checked, may hold data that must survive.
IniFileLoad openFailure(const fs::path& path, int openError) {
    // The error_code overload keeps a failed check from throwing. Any result but not_found,
    // including a check that itself failed, reports the open's own error text.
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

}  // namespace

IniFileLoad loadIniFile(CSimpleIniA& document, const fs::path& path, NulBytes nulBytes) {
    // Checked before opening: a directory reads as endless, a pipe blocks the open.
    std::error_code statusError;
    const fs::file_status status = fs::status(path, statusError);
    // When the status cannot be read, exists() is false, so the open below decides.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return unreadable("it is not a regular file");
    }
    // Cleared so that a value left over from earlier calls cannot be reported as this open's
    // cause.
    errno = 0;
    const UniqueFile file = openFile(path, "rb");
    if (!file) {
        return openFailure(path, errno);
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        return unreadable("its size cannot be found");
    }
    // ftell gives -1 on failure. Seeking back to the start is needed before the read.
    const long length = std::ftell(file.get());
    if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return unreadable("its size cannot be found");
    }
    // An empty file is a loaded document with no entries, and LoadData is never called.
    if (length == 0) {
        return {IniFileStatus::Loaded, {}};
    }
    const auto size = static_cast<std::size_t>(length);
    // Checked before allocating, so an oversized file never gets a buffer.
    if (size > kMaxIniFileBytes) {
        return unreadable("it holds " + std::to_string(size) + " bytes, more than the 1 MiB Brushwatch reads");
    }
    // The nothrow form turns a failed allocation into a reason instead of std::bad_alloc. The
    // extra byte holds the terminator written below.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size + 1]);
    if (!buffer) {
        return unreadable("it is too large to hold in memory");
    }
    // Fewer bytes than the measured size is Unreadable rather than a partial parse.
    if (std::fread(buffer.get(), 1, size, file.get()) != size) {
        return unreadable("it cannot be read to its end");
    }
    buffer[size] = '\0';
    char* const end = buffer.get() + size;
    if (std::find(buffer.get(), end, '\0') != end) {
        reportNulBytes(path, nulBytes);
        if (nulBytes == NulBytes::EndLine) {
            // Under EndLine "a=1\0b=2" reads as two lines, a=1 and b=2. Under EndText the buffer
            // goes on unchanged.
            std::replace(buffer.get(), end, '\0', '\n');
        }
    }
    // LoadData signals failure with a negative SI_Error.
    if (document.LoadData(buffer.get(), size) < 0) {
        return unreadable("its contents cannot be parsed");
    }
    return {IniFileStatus::Loaded, {}};
}
