#include "platform/user_folder.h"

#include <cstdlib>

namespace {

// An absolute path from the variable `name`; a relative one means nothing,
// as the XDG base directories have it.
std::optional<std::filesystem::path> absoluteFrom(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

}  // namespace

std::optional<std::filesystem::path> perUserFolder() {
    if (const auto state = absoluteFrom("XDG_STATE_HOME")) {
        return *state / "Brushwatch";
    }
    if (const auto home = absoluteFrom("HOME")) {
        return *home / ".local" / "state" / "Brushwatch";
    }
    return std::nullopt;
}
