// Replacing a file's contents so that it holds its old or its new contents in
// full whatever happens, a power cut included: the new contents are on the
// disk before they take the old file's place.
//
// The state writer saves the quality filters through it.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

// Writes `content` to a temporary file of this call's own beside `target`
// (temporaryNameFor), pushes it to the disk, puts it in the place of
// `target` in one step and then pushes the folder's entry to the disk.
// `target` itself is replaced as a name: callers that want a link's file
// pass that file (followTrustedLinks). A replace that a file still open
// elsewhere holds up (Windows) is tried again for a few tens of ms, so no
// thread that a frame waits for may call it.
//
// `mayReplace`, unless empty, is asked right before the replace, once the new
// contents are on the disk: when it answers false, the temporary file is
// removed, `target` is left as it is and operation_canceled is returned.
//
// A `target` that exists without any write permission is left alone, even for
// a user whom the system would let replace it. On failure before the replace
// `target` is untouched and the temporary file is gone; the error that stopped
// the write is returned.
std::error_code replaceDurably(const std::filesystem::path& target, std::string_view content,
                               const std::function<bool()>& mayReplace = {});
