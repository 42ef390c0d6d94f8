#include "statefile/latest_choices.h"

#include <atomic>
#include <chrono>
#include <string>
#include <system_error>

#include <spdlog/spdlog.h>

#include "files/ini_file.h"
#include "statefile/state_lock.h"
#include "log/log_text.h"
#include "platform/link_target.h"
#include "statefile/durable_replace.h"

namespace fs = std::filesystem;

namespace {

// How long the start waits for another copy's save to end, as for its read.
constexpr std::chrono::seconds kLockBound{1};

// Why the state file at `target` must not be replaced; empty when it may.
std::string reasonToKeep(const fs::path& target) {
    std::string text;
    const IniFileLoad existing = readIniText(target, text, NulBytes::EndLine);
    return existing.status == IniFileStatus::Unreadable ? existing.reason : std::string();
}

}  // namespace

void carryOverChoices(const fs::path& source, const fs::path& stateFile) {
    std::string text;
    if (source == stateFile || readIniText(source, text, NulBytes::EndLine).status != IniFileStatus::Loaded) {
        return;  // the start-up's read reports a file it cannot read
    }
    const FollowedPath target = followTrustedLinks(stateFile);
    if (!target.problem.empty()) {
        return;  // the writer's saves report it
    }
    std::error_code error;
    fs::create_directories(target.path.parent_path().empty() ? fs::path(".") : target.path.parent_path(), error);
    const std::atomic<LockClock::time_point> giveUpAt{LockClock::now() + kLockBound};
    const FileLock lock = lockStateFile(target.path, giveUpAt, error);
    if (const std::string reason = reasonToKeep(target.path); !reason.empty()) {
        spdlog::error("Savefile {} exists but cannot be read ({}), so the filters of {} are not copied to it",
                      pathForLog(stateFile), reason, pathForLog(source));
        return;
    }
    if (!lock.held() || (error = replaceDurably(target.path, text))) {
        spdlog::error("The filters of {} cannot be copied to savefile {}: {}", pathForLog(source),
                      pathForLog(stateFile), error.message());
        return;
    }
    spdlog::info("Copied the filters of {} to savefile {}", pathForLog(source), pathForLog(stateFile));
}
