#include "platform/environment.h"

#include <windows.h>

#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/log_text.h"
#include "platform/narrow_path.h"

namespace {

std::filesystem::path unexpanded(const std::filesystem::path& path) {
    spdlog::error("Failed to expand environment variables in string \"{}\"", pathForLog(path));
    return path;
}

}  // namespace

std::filesystem::path expandEnvironment(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (size == 0) {
        return unexpanded(path);
    }
    // The size counts the terminating NUL.
    if (size - 1 > maxPathLength()) {
        unexpanded(path);
        spdlog::error("The expanded path would be longer than the {} characters a path may have", maxPathLength());
        return path;
    }
    std::vector<wchar_t> buffer(size, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(text.c_str(), buffer.data(), size);
    if (written == 0 || written > size) {
        return unexpanded(path);
    }
    return std::filesystem::path(std::wstring(buffer.data()));
}
