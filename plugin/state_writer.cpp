/*
 * Turns each persist call into a list of section, key and value changes for a state saver. The
 * first call starts the saver up and later calls hand changes over. Without a usable state file
 * nothing is written and the filters stay in memory. The destructor stops the saver within
 * kStopBound and logs a failure instead of throwing.
 */
#include "plugin/state_writer.h"

#include <cstdint>
#include <exception>
#include <string>

#include <spdlog/spdlog.h>

#include "catalogue/info.h"
#include "config/ini_options.h"
#include "statefile/state_file.h"
#include "log/log_text.h"
#include "statefile/state_saver.h"

StateWriter::StateWriter(const IniOptions& options) {
    if (options.stateFileUsable()) {
        saver_ = startStateSaver(options.stateFile(), pathForLog(options.stateFile()), options.stateSource());
    }
}

StateWriter::~StateWriter() {
    if (!saver_) {
        return;
    }
    try {
        // Waits at most kStopBound for the pending saves.
        stopStateSaver(saver_, kStopBound);
    } catch (const std::exception& error) {
        // Memory running out, say: nothing may leave a destructor, and the game goes on.
        spdlog::error("Savefile write failed when Brushwatch stopped: {}", error.what());
    } catch (...) {
        spdlog::error("Savefile write failed when Brushwatch stopped: an unknown error");
    }
}

void StateWriter::persist(std::vector<IInfo*> infos) {
    spdlog::debug("Writing {} entries to savefile", infos.size());
    if (!saver_) {
        spdlog::debug("The state file is not used; the filters are kept in memory only");
        return;
    }
    std::vector<FilterChange> changes;
    changes.reserve(infos.size());
    for (const IInfo* info : infos) {
        // Categories and animals go to different sections of the file, each entry keyed by getKey.
        const char* section = info->isCategory() ? kCategorySection : kAnimalSection;
        const int64_t value = info->getQualityFilter().value();
        spdlog::trace("Writing entry \"{}:{} = {}\" to savefile", section, info->getKey(), value);
        changes.push_back({section, info->getKey(), value});
    }
    // The first persist, the start-up's save of the whole tree, goes through startUp; every later
    // one goes through handOver.
    if (!started_) {
        started_ = true;
        saver_->startUp(changes);
        return;
    }
    saver_->handOver(std::move(changes));
}

void StateWriter::awaitSaves() {
    if (saver_) {
        saver_->awaitIdle();
    }
}

// 0 when no state file is used, since then there are no saves that could fail.
WriteProblems StateWriter::takeSaveFailures() { return saver_ ? saver_->takeFailures() : 0; }
