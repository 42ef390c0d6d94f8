#include "platform/environment.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/narrow_path.h"

// Follows the Windows expansion rules, so a configured path means the same on
// both platforms. Stops as soon as the path outgrows what the system takes,
// before references that expand to megabytes can fill the memory.
ExpandedPath expandEnvironmentVariables(const std::filesystem::path& path) {
    const std::string& text = path.native();
    std::string expanded;
    expanded.reserve(text.size());
    const auto append = [&expanded](std::string_view piece) {
        if (expanded.size() + piece.size() > maxPathLength()) {
            return false;
        }
        expanded += piece;
        return true;
    };
    const ExpandedPath tooLong{path, ExpandedPath::Failure::TooLong};
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('%', position);
        const std::size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        if (close == std::string::npos) {
            if (!append(std::string_view(text).substr(position))) {
                return tooLong;
            }
            break;
        }
        const std::string name = text.substr(open + 1, close - open - 1);
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        const std::string_view reference = std::string_view(text).substr(open, close - open + 1);
        if (!append(std::string_view(text).substr(position, open - position)) ||
            !append(value != nullptr ? std::string_view(value) : reference)) {
            return tooLong;
        }
        position = close + 1;
    }
    return {std::filesystem::path(std::move(expanded))};
}
