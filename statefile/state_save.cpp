#include "statefile/state_save.h"

#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "statefile/state_file.h"
#include "statefile/state_lock.h"
#include "statefile/write_problem.h"
#include "platform/link_target.h"
#include "log/log_text.h"
#include "files/file_layer.h"
#include "statefile/durable_replace.h"
#include "statefile/temporary_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kWriteError =
    "Unable to write to file {}! Check your file priviliges or configure a different output file.";
// Saves begun again because the lock file was deleted or replaced during one;
// more means something deletes it again and again.
constexpr int kLockAttempts = 8;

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

fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// A folder that cannot be checked or made is a failed write like any other:
// the choices stay in memory and the plug-in goes on.
std::error_code ensureFolder(const fs::path& folder, spdlog::logger& log) {
    std::error_code error;
    if (fs::exists(folder, error) || error) {
        return error;
    }
    log.info("Savefile directory {} does not exist, creating it", pathForLog(folder));
    std::vector<fs::path> missing;  // innermost first
    for (fs::path part = folder; !part.empty() && !fs::exists(part, error) && !error; part = part.parent_path()) {
        missing.push_back(part);
    }
    fs::create_directories(folder, error);
    // A new folder's entry lives in its parent, which a power cut could otherwise roll back.
    for (auto made = missing.rbegin(); made != missing.rend() && !error; ++made) {
        error = syncFolder(folderOf(*made));
    }
    return error;
}

// Hands the problem of a failed save to the game's frame.
SaveResult failedWith(const SaveRules& rules, WriteProblem problem) {
    rules.failures->fetch_or(bitOf(problem), std::memory_order_relaxed);
    return SaveResult::Failed;
}

// The merged document as the file's text, into `text`; the problem after
// logging it when there is none to write.
std::optional<WriteProblem> fileText(const CSimpleIniA& state, const std::string& shown, spdlog::logger& log,
                                     std::string& text) {
    CrLfWriter writer(text);
    if (state.Save(writer, /*a_bAddSignature=*/true) < 0) {
        logSaveFailure(log, shown, std::make_error_code(std::errc::invalid_argument).message());
        return WriteProblem::WriteFailed;
    }
    // A file the next start would refuse to read is no save.
    if (text.size() > kMaxIniFileBytes) {
        logSaveFailure(log, shown, std::make_error_code(std::errc::file_too_large).message());
        return WriteProblem::FileTooLarge;
    }
    return std::nullopt;
}

// Takes the lock, merges the due entries into the file as it is now and
// replaces it, unless the lock file was deleted or replaced meanwhile: then
// no lock was held at the end, and `canceled` says that the save must begin
// again under a new one.
SaveResult saveLocked(const fs::path& target, const std::string& shown, FilterLedger& ledger, spdlog::logger& log,
                      const SaveRules& rules, bool& canceled) {
    std::error_code lockError;
    const FileLock lock = lockStateFile(target, *rules.giveUpAt, lockError, rules.onLongWait);
    if (!lock.held()) {
        if (lockError == std::errc::resource_unavailable_try_again) {
            return SaveResult::GaveUp;
        }
        logSaveFailure(log, shown,
                       "the lock file " + pathForLog(lockFileOf(target)) + " cannot be used: " + lockError.message());
        return failedWith(rules, writeProblemOf(lockError, target));
    }
    if (rules.removeLeftovers) {
        if (const std::size_t removed = removeLeftovers(target); removed > 0) {
            log.debug("Removed {} temporary files that stopped saves left beside the savefile", removed);
        }
    }
    CSimpleIniA state = makeStateDocument();
    const IniFileLoad load = loadStateFile(state, target);
    if (load.status == IniFileStatus::Unreadable) {
        // Writing now would replace every choice saved in it with this call's few.
        log.error("Savefile {} exists but cannot be read ({}). Leaving it untouched; the changed filters are "
                  "kept in memory only.",
                  shown, load.reason);
        return failedWith(rules, load.tooLarge ? WriteProblem::FileTooLarge : WriteProblem::FileUnreadable);
    }
    if (load.status == IniFileStatus::Missing) {
        log.info("No savefile found under {}. Creating new savefile upon writing...", shown);
    }
    if (const std::size_t lacking = ledger.fillMissing(state); lacking > 0) {
        log.debug("Also writing {} entries the savefile lacked", lacking);
    }
    ledger.applyDue(state);
    std::string text;
    if (const std::optional<WriteProblem> problem = fileText(state, shown, log, text)) {
        return failedWith(rules, *problem);
    }
    const std::error_code error = replaceDurably(target, text, [&] { return holdsStateLock(lock, target); });
    canceled = error == std::errc::operation_canceled;
    if (error && !canceled) {
        logSaveFailure(log, shown, error.message());
        return failedWith(rules, writeProblemOf(error, target));
    }
    return error ? SaveResult::Failed : SaveResult::Saved;
}

}  // namespace

void logSaveFailure(spdlog::logger& log, const std::string& shown, std::string_view reason) {
    log.error(kWriteError, shown);
    log.error("Savefile write failed: {}", reason);
}

SaveResult saveDue(const fs::path& stateFile, const std::string& shown, FilterLedger& ledger, spdlog::logger& log,
                   const SaveRules& rules) {
    const FollowedPath target = followTrustedLinks(stateFile);
    if (!target.problem.empty()) {
        log.error(kWriteError, shown);
        log.error("Savefile {} is not written: {}", shown, target.problem);
        return failedWith(rules, WriteProblem::UntrustedLink);
    }
    if (const std::error_code error = ensureFolder(folderOf(target.path), log)) {
        logSaveFailure(log, shown, error.message());
        return failedWith(rules, writeProblemOf(error, target.path));
    }
    for (int attempt = 1;; ++attempt) {
        bool canceled = false;
        const SaveResult result = saveLocked(target.path, shown, ledger, log, rules, canceled);
        if (!canceled) {
            if (result == SaveResult::Saved) {
                log.info("Successfully wrote to savefile.");
            }
            return result;
        }
        if (attempt == kLockAttempts) {
            logSaveFailure(log, shown,
                           "its lock file " + pathForLog(lockFileOf(target.path)) + " was deleted during " +
                               std::to_string(kLockAttempts) + " saves in a row");
            return failedWith(rules, WriteProblem::WriteFailed);
        }
        // Another copy may have saved under a new lock file meanwhile: its choices are read afresh.
        log.debug("The lock file of savefile {} was deleted or replaced during the save; saving again", shown);
    }
}
