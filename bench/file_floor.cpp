/*
 * Wraps the plug-in's own file layer for the benchmarks: reading goes through openFile in 16 KiB
 * chunks, writing through replaceDurably, and either failure becomes a std::runtime_error naming
 * the path.
 */
#include "bench/file_floor.h"

#include <stdexcept>
#include <system_error>

#include "files/file_layer.h"
#include "statefile/durable_replace.h"

std::string readWholeFile(const std::filesystem::path& path) {
    const UniqueFile file = openFile(path, "rb");
    if (!file) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::string content;
    char buffer[16384];
    // The loop stops on a short read both at end of file and on error; ferror below tells the two
    // apart.
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        content.append(buffer, read);
    }
    if (std::ferror(file.get()) != 0) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return content;
}

void replaceWholeFile(const std::filesystem::path& path, const std::string& content) {
    if (const std::error_code error = replaceDurably(path, content)) {
        throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
    }
}
