#include "config/silent_log.h"

SilentLog::SilentLog() : previous_(spdlog::default_logger()) {
    // A logger without sinks, at level off, writes nothing and formats nothing.
    auto silent = std::make_shared<spdlog::logger>("brushwatch-check");
    silent->set_level(spdlog::level::off);
    spdlog::set_default_logger(std::move(silent));
}

SilentLog::~SilentLog() { spdlog::set_default_logger(previous_); }
