// IniOptions::persist: the writer of the state file.
#include <filesystem>
#include <string>
#include <system_error>

#include <spdlog/spdlog.h>

#include "catalogue/info.h"
#include "config/ini_file.h"
#include "config/ini_options.h"
#include "config/state_file.h"
#include "platform/atomic_file.h"
#include "platform/narrow_path.h"

namespace fs = std::filesystem;

namespace {

// SimpleIni ends lines with "\n" off Windows; the state file has CR LF everywhere.
class CrLfWriter final : public CSimpleIniA::OutputWriter {
public:
    explicit CrLfWriter(std::string& text) : text_(text) {}

    void Write(const char* data) override {
        for (; *data != '\0'; ++data) {
            if (*data == '\n' && previous_ != '\r') {
                text_ += '\r';
            }
            text_ += *data;
            previous_ = *data;
        }
    }

private:
    std::string& text_;
    char previous_ = '\0';
};

// A directory that cannot be checked or made is a failed write like any other:
// the choices stay in memory and the plug-in goes on.
std::error_code ensureDirectory(const fs::path& directory) {
    std::error_code error;
    if (directory.empty() || fs::exists(directory, error) || error) {
        return error;
    }
    spdlog::info("Savefile directory {} does not exist, creating it", narrowPath(directory));
    fs::create_directories(directory, error);
    return error;
}

std::error_code writeState(const CSimpleIniA& state, const fs::path& path) {
    if (const std::error_code error = ensureDirectory(path.parent_path())) {
        return error;
    }
    std::string text;
    CrLfWriter writer(text);
    if (state.Save(writer, /*a_bAddSignature=*/true) < 0) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    return writeFileAtomically(path, text);
}

}  // namespace

void IniOptions::persist(std::vector<IInfo*> infos) {
    spdlog::debug("Writing {} entries to savefile", infos.size());
    const std::string path = narrowPath(stateFile_);
    CSimpleIniA state = makeStateDocument();
    const IniFileLoad load = loadIniFile(state, stateFile_);
    if (load.status == IniFileStatus::Unreadable) {
        // Writing now would replace every choice saved in it with this call's few.
        spdlog::error(
            "Savefile {} exists but cannot be read ({}). Leaving it untouched; the changed filters are "
            "kept in memory only.",
            path, load.reason);
        return;
    }
    if (load.status == IniFileStatus::Missing) {
        spdlog::info("No savefile found under {}. Creating new savefile upon writing...", path);
    }
    for (const IInfo* info : infos) {
        const char* section = info->isCategory() ? kCategorySection : kAnimalSection;
        const long value = info->getQualityFilter().value();
        spdlog::trace("Writing entry \"{}:{} = {}\" to savefile", section, info->getKey(), value);
        state.SetLongValue(section, info->getKey().c_str(), value);
    }
    if (const std::error_code error = writeState(state, stateFile_)) {
        spdlog::error("Unable to write to file {}! Check your file priviliges or configure a different output file.",
                      path);
        spdlog::debug("Savefile write failed: {}", error.message());
        return;
    }
    spdlog::info("Successfully wrote to savefile.");
}
