/*
 * Turns the quality filters of catalogue entries into section, key and value changes and hands
 * them to a background save queue. The queue exists only when the options call the state file
 * usable. Without it each method only logs or does nothing, and takeSaveFailures reports 0. The
 * first persist call goes to startUp, every later one to hand, and the destructor stops the queue
 * within kStopBound.
 */
#include "savefile/state_writer.h"

#include <cstdint>
#include <exception>
#include <string>

#include <spdlog/spdlog.h>

#include "catalogue/info.h"
#include "config/ini_options.h"
#include "config/state_file.h"
#include "log/log_text.h"
#include "savefile/save_queue.h"

StateWriter::StateWriter(const IniOptions& options) {
    if (options.stateFileUsable()) {
        queue_ = startSaveQueue(options.stateFile(), pathForLog(options.stateFile()), options.stateSource());
    }
}

StateWriter::~StateWriter() {
    if (!queue_) {
        return;
    }
    try {
        stopSaveQueue(queue_, kStopBound);
    } catch (const std::exception& error) {
        // Memory running out, say: nothing may leave a destructor, and the game goes on.
        spdlog::error("Savefile write failed when Brushwatch stopped: {}", error.what());
    } catch (...) {
        spdlog::error("Savefile write failed when Brushwatch stopped: an unknown error");
    }
}

void StateWriter::persist(std::vector<IInfo*> infos) {
    spdlog::debug("Writing {} entries to savefile", infos.size());
    if (!queue_) {
        spdlog::debug("The state file is not used; the filters are kept in memory only");
        return;
    }
    std::vector<FilterChange> changes;
    changes.reserve(infos.size());
    for (const IInfo* info : infos) {
        // Categories and animals go to different sections; the key picks the entry within its
        // section.
        const char* section = info->isCategory() ? kCategorySection : kAnimalSection;
        const int64_t value = info->getQualityFilter().value();
        spdlog::trace("Writing entry \"{}:{} = {}\" to savefile", section, info->getKey(), value);
        changes.push_back({section, info->getKey(), value});
    }
    // Only the very first batch goes through startUp; started_ never resets, so every later batch
    // is handed over.
    if (!started_) {
        started_ = true;
        queue_->startUp(changes);
        return;
    }
    queue_->hand(std::move(changes));
}

void StateWriter::awaitSaves() {
    if (queue_) {
        queue_->awaitIdle();
    }
}

// Without a queue there are no failures to report, so no problem bits.
WriteProblems StateWriter::takeSaveFailures() { return queue_ ? queue_->takeFailures() : 0; }
