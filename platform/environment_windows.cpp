#include "platform/environment.h"

#include <windows.h>

#include <vector>

#include <spdlog/spdlog.h>

namespace {

std::string unexpanded(const std::string& text) {
    spdlog::error("Failed to expand environment variables in string \"{}\"", text);
    return text;
}

}  // namespace

std::string expandEnvironment(const std::string& text) {
    const DWORD size = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (size == 0) {
        return unexpanded(text);
    }
    std::vector<char> buffer(size, '\0');
    const DWORD written = ExpandEnvironmentStringsA(text.c_str(), buffer.data(), size);
    if (written == 0 || written > size) {
        return unexpanded(text);
    }
    return std::string(buffer.data());
}
