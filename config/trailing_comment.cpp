/*
 * Finds where a trailing comment starts in a value, cuts the value there and words the warning;
 * each function builds on the one before, so all three agree on what counts as a comment.
 */
#include "config/trailing_comment.h"

#include <fmt/format.h>

#include "config/ini_scan.h"
#include "log/log_text.h"

std::optional<size_t> trailingCommentAt(std::string_view value) {
    // The scan starts at 1 because a mark needs a blank before it: "0x78 ; F9" gives 5, while ";
    // F9" gives none.
    for (size_t at = 1; at < value.size(); ++at) {
        if ((value[at] == ';' || value[at] == '#') && isIniBlank(value[at - 1])) {
            return at;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> withoutTrailingComment(std::string_view value) {
    const std::optional<size_t> comment = trailingCommentAt(value);
    if (!comment) {
        return std::nullopt;
    }
    const std::string_view before = trimIniBlanks(value.substr(0, *comment));
    return before.empty() ? std::nullopt : std::optional(before);
}

std::string commentMessage(std::string_view section, std::string_view key, std::string_view value) {
    // When no comment is found or only blanks precede it, the message quotes the whole value as
    // what is read.
    const std::string_view before = withoutTrailingComment(value).value_or(value);
    return fmt::format("Comment after the value of key \"{}\" in the {} section: Brushwatch reads \"{}\" and ignores "
                       "the rest of \"{}\". Put comments on a line of their own",
                       cutForLog(key), section, cutForLog(before), cutForLog(value));
}
