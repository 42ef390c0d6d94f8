// Values that players end with a comment ("MENU=0x78 ; F9"). The INI reader
// keeps everything after '=' as the value, so such a value is invalid as
// written; a reader that finds it invalid reads it again without the comment
// and warns. Display names and paths never go through here: a ';' or '#' may
// belong to them.
//
// The controls and controller readers call it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where a comment after `value` starts: the first ';' or '#' that follows a
// blank; none when there is none.
std::optional<size_t> trailingCommentAt(std::string_view value);

// `value` without a trailing comment: the text before the first ';' or '#'
// that follows a blank, with its own trailing blanks cut; none when `value`
// has no such comment or nothing stands before it.
std::optional<std::string_view> withoutTrailingComment(std::string_view value);

// The warning logged when `value`, the value of `key` in `section` as written,
// is read without its comment.
std::string commentMessage(std::string_view section, std::string_view key, std::string_view value);
