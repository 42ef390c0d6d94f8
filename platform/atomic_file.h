// Replacing a file's contents so that it never holds anything but its old or
// its new contents in full, whatever fails on the way and however many
// processes replace it at once.
//
// The state writer saves the quality filters through it.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Writes `content` to a temporary file of this call's own beside `target` and
// then puts it in the place of `target` in one step. The temporary file's name
// holds the process id and a random part and it is created only where nothing
// is, so two writers never share one and a link planted under a guessed name
// is never written through. `target` itself is replaced as a name: callers
// that want a link's file pass that file (followTrustedLinks).
//
// A `target` that exists without any write permission is left alone, even for
// a user whom the system would let replace it. On failure `target` is
// untouched, the temporary file is gone, and the error that stopped the write
// is returned. Readers see the new contents once it returns; the disk may not
// have them yet (syncToDisk).
//
// When `retired` is given, the file that `target` held may stay behind under a
// name of its own, set there (empty when none): some file systems free a
// replaced file's blocks while the replacing call waits for the disk, so the
// caller removes that name later, off its own clock.
std::error_code writeFileAtomically(const std::filesystem::path& target, std::string_view content,
                                    std::filesystem::path* retired = nullptr);
