#include "platform/environment.h"

#include <cstdlib>
#include <string>

// Follows the Windows expansion rules, so a configured path means the same on
// both platforms.
std::filesystem::path expandEnvironment(const std::filesystem::path& path) {
    const std::string& text = path.native();
    std::string expanded;
    expanded.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('%', position);
        const std::size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        if (close == std::string::npos) {
            expanded.append(text, position);
            break;
        }
        expanded.append(text, position, open - position);
        const std::string name = text.substr(open + 1, close - open - 1);
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (value != nullptr) {
            expanded += value;
        } else {
            expanded.append(text, open, close - open + 1);
        }
        position = close + 1;
    }
    return std::filesystem::path(std::move(expanded));
}
