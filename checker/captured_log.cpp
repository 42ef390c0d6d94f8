/*
 * Swaps in a default logger whose only sink is Sink, which keeps each message's level and text;
 * the destructor puts the earlier default logger back. lines() copies what the sink has kept,
 * under the sink's mutex.
 */
#include "checker/captured_log.h"

#include <mutex>

#include <spdlog/sinks/base_sink.h>

class CapturedLog::Sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<CapturedLine> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        // base_sink calls this with its mutex held, so lines_ is guarded as lines() expects.
        lines_.push_back({message.level, std::string(message.payload.data(), message.payload.size())});
    }
    void flush_() override {}

private:
    std::vector<CapturedLine> lines_;
};

CapturedLog::CapturedLog(spdlog::level::level_enum lowest)
    : previous_(spdlog::default_logger()), sink_(std::make_shared<Sink>()) {
    auto logger = std::make_shared<spdlog::logger>("brushwatch-check", sink_);
    logger->set_level(lowest);
    spdlog::set_default_logger(std::move(logger));
}

CapturedLog::~CapturedLog() { spdlog::set_default_logger(previous_); }

std::vector<CapturedLine> CapturedLog::lines() const { return sink_->lines(); }
