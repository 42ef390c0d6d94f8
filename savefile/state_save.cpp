/*
 * Saves the due filter choices into the state file under a lock, merging them into what the file
 * already holds. saveDue follows the path's links and makes the folder. It then takes the lock,
 * may remove leftover temporary files, loads the existing document, and lets the ledger add
 * entries the file lacks and apply its due changes. writeDocument then renders the result with CR
 * LF endings and replaces the file durably. Each failure is logged and ORs its WriteProblem bit
 * into rules.failures for the game's frame; a lock not had in time returns GaveUp with no bit set.
 */
#include "savefile/state_save.h"

#include <optional>
#include <string_view>
#include <system_error>

#include "config/state_file.h"
#include "config/state_lock.h"
#include "platform/link_target.h"
#include "log/log_text.h"
#include "savefile/durable_replace.h"
#include "savefile/temporary_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kWriteError =
    "Unable to write to file {}! Check your file priviliges or configure a different output file.";

// SimpleIni ends lines with "\n" off Windows; the state file has CR LF everywhere.
class CrLfWriter final : public CSimpleIniA::OutputWriter {
public:
    // Appends to the caller's string, which must outlive the writer.
    explicit CrLfWriter(std::string& text) : text_(text) {}

    void Write(const char* data) override {
        for (; *data != '\0'; ++data) {
            // A bare \n becomes \r\n, but one already after \r stays, even when the \r came in an
            // earlier Write call: "a\r\nb\n" gives "a\r\nb\r\n".
            if (*data == '\n' && previous_ != '\r') {
                text_ += '\r';
            }
            text_ += *data;
            previous_ = *data;
        }
    }

private:
    std::string& text_;
    // Carries the last character across Write calls, since SimpleIni may split its output into
    // many calls.
    char previous_ = '\0';
};

// A bare name such as "state.ini" has no parent path, so its folder is the current one rather than
// an empty path.
fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// A folder that cannot be checked or made is a failed write like any other:
// the choices stay in memory and the plug-in goes on.
std::error_code ensureFolder(const fs::path& folder, spdlog::logger& log) {
    std::error_code error;
    // An error from exists itself is returned as the failure; only a folder known to be absent is
    // created.
    if (fs::exists(folder, error) || error) {
        return error;
    }
    log.info("Savefile directory {} does not exist, creating it", pathForLog(folder));
    fs::create_directories(folder, error);
    return error;
}

void failed(spdlog::logger& log, const std::string& shown, std::string_view reason) {
    log.error(kWriteError, shown);
    log.error("Savefile write failed: {}", reason);
}

// Hands the problem of a failed save to the game's frame.
SaveResult failedWith(const SaveRules& rules, WriteProblem problem) {
    // Bits accumulate: a second failure with another problem adds its bit without clearing the
    // first.
    rules.failures->fetch_or(bitOf(problem), std::memory_order_relaxed);
    return SaveResult::Failed;
}

// Writes the merged document; none, or why not after logging it.
std::optional<WriteProblem> writeDocument(const CSimpleIniA& state, const fs::path& file, const std::string& shown,
                                          spdlog::logger& log) {
    std::string text;
    CrLfWriter writer(text);
    // A negative result from Save is reported as a write failure with the invalid_argument
    // message.
    if (state.Save(writer, /*a_bAddSignature=*/true) < 0) {
        failed(log, shown, std::make_error_code(std::errc::invalid_argument).message());
        return WriteProblem::WriteFailed;
    }
    // A file the next start would refuse to read is no save.
    if (text.size() > kMaxIniFileBytes) {
        failed(log, shown, std::make_error_code(std::errc::file_too_large).message());
        return WriteProblem::FileTooLarge;
    }
    // The file on disk is only touched after rendering and the size check have passed.
    if (const std::error_code error = replaceDurably(file, text)) {
        failed(log, shown, error.message());
        return writeProblemOf(error, file);
    }
    return std::nullopt;
}

}  // namespace

SaveResult saveDue(const fs::path& stateFile, const std::string& shown, FilterLedger& ledger, spdlog::logger& log,
                   const SaveRules& rules) {
    // Links are followed first so the folder, the lock and the write all apply to the final
    // target; a non-empty problem means the chain was refused.
    const FollowedPath target = followTrustedLinks(stateFile);
    if (!target.problem.empty()) {
        log.error(kWriteError, shown);
        log.error("Savefile {} is not written: {}", shown, target.problem);
        return failedWith(rules, WriteProblem::UntrustedLink);
    }
    if (const std::error_code error = ensureFolder(folderOf(target.path), log)) {
        failed(log, shown, error.message());
        return failedWith(rules, writeProblemOf(error, target.path));
    }
    std::error_code lockError;
    // The lock lives to the end of the call, covering load, merge and write, so no other holder of
    // the lock can change the file between reading and replacing; giveUpAt bounds the wait.
    const FileLock lock = lockStateFile(target.path, *rules.giveUpAt, lockError);
    if (!lock.held()) {
        // Running out of time on a busy lock is not a failure: nothing is logged and no problem
        // bit is set.
        if (lockError == std::errc::resource_unavailable_try_again) {
            return SaveResult::GaveUp;
        }
        failed(log, shown, "the lock file " + pathForLog(lockFileOf(target.path)) + " cannot be used: " +
                               lockError.message());
        return failedWith(rules, writeProblemOf(lockError, target.path));
    }
    // Runs only while the lock is held.
    if (rules.removeLeftovers) {
        if (const std::size_t removed = removeLeftovers(target.path); removed > 0) {
            log.debug("Removed {} temporary files that stopped saves left beside the savefile", removed);
        }
    }
    CSimpleIniA state = makeStateDocument();
    const IniFileLoad load = loadStateFile(state, target.path);
    if (load.status == IniFileStatus::Unreadable) {
        // Writing now would replace every choice saved in it with this call's few.
        log.error("Savefile {} exists but cannot be read ({}). Leaving it untouched; the changed filters are "
                  "kept in memory only.",
                  shown, load.reason);
        return failedWith(rules, load.tooLarge ? WriteProblem::FileTooLarge : WriteProblem::FileUnreadable);
    }
    // A missing file is not an error: the fresh document from makeStateDocument is filled and
    // written as a new file.
    if (load.status == IniFileStatus::Missing) {
        log.info("No savefile found under {}. Creating new savefile upon writing...", shown);
    }
    // Entries the file lacks are added first, then the due changes are applied on top.
    if (const std::size_t lacking = ledger.fillMissing(state); lacking > 0) {
        log.debug("Also writing {} entries the savefile lacked", lacking);
    }
    ledger.applyDue(state);
    if (const std::optional<WriteProblem> problem = writeDocument(state, target.path, shown, log)) {
        return failedWith(rules, *problem);
    }
    log.info("Successfully wrote to savefile.");
    return SaveResult::Saved;
}
