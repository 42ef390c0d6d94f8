#include "config/trailing_comment.h"

#include <fmt/format.h>

#include "log/log_text.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::string_view> withoutTrailingComment(std::string_view value) {
    for (size_t at = 1; at < value.size(); ++at) {
        if ((value[at] == ';' || value[at] == '#') && isBlank(value[at - 1])) {
            std::string_view before = value.substr(0, at);
            while (!before.empty() && isBlank(before.back())) {
                before.remove_suffix(1);
            }
            return before.empty() ? std::nullopt : std::optional(before);
        }
    }
    return std::nullopt;
}

std::string commentMessage(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view before = withoutTrailingComment(value).value_or(value);
    return fmt::format("Comment after the value of key \"{}\" in the {} section: Brushwatch reads \"{}\" and ignores "
                       "the rest of \"{}\". Put comments on a line of their own",
                       cutForLog(key), section, cutForLog(before), cutForLog(value));
}
