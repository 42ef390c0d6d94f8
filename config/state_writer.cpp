// IniOptions::persist: the writer of the state file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <spdlog/spdlog.h>

#include "catalogue/info.h"
#include "config/ini_options.h"
#include "config/state_file.h"
#include "platform/atomic_file.h"
#include "platform/deferred_sync.h"
#include "platform/link_target.h"
#include "platform/log_text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kWriteError =
    "Unable to write to file {}! Check your file priviliges or configure a different output file.";

// SimpleIni ends lines with "\n" off Windows; the state file has CR LF everywhere.
class CrLfWriter final : public CSimpleIniA::OutputWriter {
public:
    explicit CrLfWriter(std::string& text) : text_(text) {}

    void Write(const char* data) override {
        for (; *data != '\0'; ++data) {
            // A "\n" already preceded by "\r" is kept as it is, so existing CR LF pairs are not
            // doubled. previous_ lives across calls, so a pair split between two Write calls is
            // also recognised.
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

const char* sectionOf(const IInfo& info) { return info.isCategory() ? kCategorySection : kAnimalSection; }

// A directory that cannot be checked or made is a failed write like any other:
// the choices stay in memory and the plug-in goes on.
std::error_code ensureDirectory(const fs::path& directory) {
    std::error_code error;
    // Nothing is created when the path has no folder part, the folder exists, or checking it
    // failed. In the last case the check's error is returned.
    if (directory.empty() || fs::exists(directory, error) || error) {
        return error;
    }
    spdlog::info("Savefile directory {} does not exist, creating it", pathForLog(directory));
    fs::create_directories(directory, error);
    return error;
}

std::error_code writeState(const CSimpleIniA& state, const fs::path& path, DeferredSync& diskSync) {
    if (const std::error_code error = ensureDirectory(path.parent_path())) {
        return error;
    }
    std::string text;
    CrLfWriter writer(text);
    // Save signals failure with a negative result, which is turned into an error code so the
    // caller sees one kind of failure.
    if (state.Save(writer, /*a_bAddSignature=*/true) < 0) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    // A file the next start would refuse to read is no save.
    if (text.size() > kMaxIniFileBytes) {
        return std::make_error_code(std::errc::file_too_large);
    }
    // The hold covers only the replacement and is released before scheduling. The retired file
    // that the atomic write leaves is handed to the deferred sync only when the write succeeded.
    auto hold = diskSync.holdFiles();
    fs::path retired;
    const std::error_code error = writeFileAtomically(path, text, &retired);
    hold.unlock();
    if (!error) {
        diskSync.schedule(path, retired);
    }
    return error;
}

}  // namespace

void IniOptions::persist(std::vector<IInfo*> infos) {
    spdlog::debug("Writing {} entries to savefile", infos.size());
    // Earlier disk failures are reported first, even when the state file is not used.
    reportDiskFailures();
    if (!stateFileUsable_) {
        spdlog::debug("The state file is not used; the filters are kept in memory only");
        return;
    }
    for (const IInfo* info : infos) {
        const char* section = sectionOf(*info);
        const int64_t value = info->getQualityFilter().value();
        spdlog::trace("Writing entry \"{}:{} = {}\" to savefile", section, info->getKey(), value);
        // Each value goes into the ledger before any disk work, so it stays in memory whether or
        // not this save succeeds.
        ledger_.record(section, info->getKey(), value);
    }
    // saved or failed tells the ledger whether its recorded values reached the disk.
    if (saveDue()) {
        ledger_.saved();
        spdlog::info("Successfully wrote to savefile.");
    } else {
        ledger_.failed();
    }
}

bool IniOptions::saveDue() {
    const std::string path = pathForLog(stateFile_);
    // The save goes to the file that links lead to; any problem following them stops it before
    // anything is read.
    const FollowedPath target = followTrustedLinks(stateFile_);
    if (!target.problem.empty()) {
        spdlog::error(kWriteError, path);
        spdlog::error("Savefile {} is not written: {}", path, target.problem);
        return false;
    }
    CSimpleIniA state = makeStateDocument();
    // The current file is read first so that entries this call does not touch are written back
    // unchanged.
    const IniFileLoad load = loadStateFile(state, target.path);
    if (load.status == IniFileStatus::Unreadable) {
        // Writing now would replace every choice saved in it with this call's few.
        spdlog::error(
            "Savefile {} exists but cannot be read ({}). Leaving it untouched; the changed filters are "
            "kept in memory only.",
            path, load.reason);
        return false;
    }
    if (load.status == IniFileStatus::Missing) {
        spdlog::info("No savefile found under {}. Creating new savefile upon writing...", path);
    }
    // fillMissing adds recorded values the file lacks and returns how many; applyDue then sets the
    // values due.
    if (const std::size_t lacking = ledger_.fillMissing(state); lacking > 0) {
        spdlog::debug("Also writing {} entries the savefile lacked", lacking);
    }
    ledger_.applyDue(state);
    // The resolved target is written, not the configured path, and failures are logged under the
    // configured path's name.
    if (const std::error_code error = writeState(state, target.path, diskSync_)) {
        spdlog::error(kWriteError, path);
        spdlog::error("Savefile write failed: {}", error.message());
        return false;
    }
    return true;
}
