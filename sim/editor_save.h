// How text editors save a file, step by step, for the tests and scenarios
// that edit the plug-in's files while it runs. Each step leaves the file the
// way a reader may find it between two steps of a real save.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

enum class SavePattern {
    InPlace,           // the new text over the old, then the length trimmed: new text and old tail between (Notepad++)
    EmptyThenWrite,    // the file emptied, then written (VS Code)
    TempThenRename,    // written aside, the old file moved away, the new one renamed into place: no file between
    DeleteThenCreate,  // deleted, then created anew
};

// The pattern's name in scenarios and reports ("in-place", "empty-then-write",
// "temp-then-rename", "delete-then-create").
std::string_view nameOf(SavePattern pattern);
std::optional<SavePattern> savePatternNamed(std::string_view name);
// Every pattern, in the order above.
const std::vector<SavePattern>& allSavePatterns();

// The steps that save `text` to `path` (which exists) the way `pattern` does,
// in order. A step throws std::runtime_error when the file system refuses it.
std::vector<std::function<void()>> saveSteps(const std::filesystem::path& path, std::string text,
                                             SavePattern pattern);

}  // namespace sim
