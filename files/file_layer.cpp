// The plug-in's side of the file layer: files as the system gives them.
#include "files/file_layer.h"

// Each operation here passes its arguments unchanged to the platform call of the same role and
// returns that call's result as is.
UniqueFile openFile(const std::filesystem::path& path, const char* mode) { return openPlatformFile(path, mode); }

bool writeAll(std::FILE* file, std::string_view data) {
    // fwrite counts one-byte items, so any shortfall shows as a partial write; an empty view
    // writes nothing and gives true.
    return std::fwrite(data.data(), 1, data.size(), file) == data.size();
}

std::error_code syncFile(std::FILE* file) { return syncPlatformFile(file); }

std::error_code replaceFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    return replacePlatformFile(source, target);
}

std::error_code syncFolder(const std::filesystem::path& folder) { return syncPlatformFolder(folder); }

UniqueFile createNewFile(const std::filesystem::path& path, std::error_code& error) {
    return createPlatformNewFile(path, error);
}
