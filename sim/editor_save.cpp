/*
 * Builds, for each SavePattern, the list of file-system steps an editor takes to save, so a caller
 * can run them one at a time and inspect the file in between. Each step is a lambda holding its
 * own copies of the path and text, so the list outlives the arguments. Failed writes throw
 * std::runtime_error through refused; failed rename, remove and resize_file calls throw
 * filesystem_error, which also derives from runtime_error.
 */
#include "sim/editor_save.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace sim {

namespace {

// Both nameOf and savePatternNamed search this one table, so a name and its pattern always match
// both ways.
constexpr std::array<std::pair<SavePattern, std::string_view>, 4> kNames{{
    {SavePattern::InPlace, "in-place"},
    {SavePattern::EmptyThenWrite, "empty-then-write"},
    {SavePattern::TempThenRename, "temp-then-rename"},
    {SavePattern::DeleteThenCreate, "delete-then-create"},
}};

void refused(const std::filesystem::path& path, const char* step) {
    throw std::runtime_error(std::string("cannot ") + step + " " + path.string());
}

// Writes `text` at the start of the file, keeping what stands after it, as a
// rewrite in place does before it trims.
void writeOver(const std::filesystem::path& path, const std::string& text) {
    // Opened for reading and writing so nothing is truncated and the write starts at offset 0; a
    // file that does not exist makes the stream fail, and the write reports it.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!file.write(text.data(), static_cast<std::streamsize>(text.size())) || !file.flush()) {
        refused(path, "write over");
    }
}

void writeNew(const std::filesystem::path& path, const std::string& text) {
    // Truncates first, so writing "" leaves an empty file.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(text.data(), static_cast<std::streamsize>(text.size())) || !file.flush()) {
        refused(path, "write");
    }
}

}  // namespace

std::string_view nameOf(SavePattern pattern) {
    for (const auto& [member, name] : kNames) {
        if (member == pattern) {
            return name;
        }
    }
    // For a value outside the table.
    return "?";
}

std::optional<SavePattern> savePatternNamed(std::string_view name) {
    for (const auto& [member, known] : kNames) {
        if (known == name) {
            return member;
        }
    }
    return std::nullopt;
}

const std::vector<SavePattern>& allSavePatterns() {
    static const std::vector<SavePattern> patterns{SavePattern::InPlace, SavePattern::EmptyThenWrite,
                                                   SavePattern::TempThenRename, SavePattern::DeleteThenCreate};
    return patterns;
}

std::vector<std::function<void()>> saveSteps(const std::filesystem::path& path, std::string text,
                                             SavePattern pattern) {
    switch (pattern) {
    case SavePattern::InPlace:
        // If the old text was longer, the file holds the new text then the old tail between the
        // steps: with old 10 bytes and new 6, it has 10 bytes after step one and 6 after step two.
        return {[path, text] { writeOver(path, text); },
                [path, size = text.size()] { std::filesystem::resize_file(path, size); }};
    case SavePattern::EmptyThenWrite:
        // Between the steps the file exists but is empty.
        return {[path] { writeNew(path, ""); }, [path, text] { writeNew(path, text); }};
    case SavePattern::TempThenRename: {
        // Between the second and third steps no file stands at path; the third renames the aside
        // copy in and removes the backup.
        std::filesystem::path aside = path;
        aside += ".tmp";
        std::filesystem::path backup = path;
        backup += "~";
        return {[aside, text] { writeNew(aside, text); },
                [path, backup] { std::filesystem::rename(path, backup); },
                [path, aside, backup] {
                    std::filesystem::rename(aside, path);
                    std::filesystem::remove(backup);
                }};
    }
    case SavePattern::DeleteThenCreate:
        // Between the steps no file stands at path.
        return {[path] { std::filesystem::remove(path); }, [path, text] { writeNew(path, text); }};
    }
    // Reached only for a value outside the listed enumerators; it gives no steps.
    return {};
}

}  // namespace sim
