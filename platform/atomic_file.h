// Replacing a file's contents so that it never holds anything but its old or
// its new contents in full, whatever fails on the way.
//
// The state writer saves the quality filters through it.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Writes `content` to a temporary file beside `target`, pushes it to the disk
// and then puts it in the place of `target` in one step. A `target` that exists
// without any write permission is left alone, even for a user whom the system
// would let replace it. On failure `target` is untouched, the temporary file is
// gone, and the error that stopped the write is returned.
std::error_code writeFileAtomically(const std::filesystem::path& target, std::string_view content);
