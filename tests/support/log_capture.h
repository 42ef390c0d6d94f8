// Records every log line of the default logger while a test runs.
//
// Installs a recording logger at trace level as the default for its lifetime
// and puts the previous default back afterwards.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

// One recorded message holds its level and the payload text alone, without the pattern spdlog
// would format around it. Lines compare as a whole, so tests can expect an exact list.
struct LogLine {
    spdlog::level::level_enum level;
    std::string text;

    friend bool operator==(const LogLine&, const LogLine&) = default;
};

// Lets test frameworks print a LogLine in failure messages as "level: text".
inline std::ostream& operator<<(std::ostream& out, const LogLine& line) {
    return out << spdlog::level::to_string_view(line.level).data() << ": " << line.text;
}

// Keeps each message in memory. base_sink holds mutex_ around sink_it_, and lines and clear take
// the same mutex, so reading from the test thread does not race a logging thread.
class RecordingSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Returns a copy taken under the lock, so the caller can iterate it while logging goes on.
    std::vector<LogLine> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

protected:
    // base_sink calls this with mutex_ already held, so it appends without locking again.
    void sink_it_(const spdlog::details::log_msg& message) override {
        lines_.push_back({message.level, std::string(message.payload.data(), message.payload.size())});
    }
    // Nothing is buffered, so a flush has nothing to write.
    void flush_() override {}

private:
    std::vector<LogLine> lines_;
};

class LogCapture {
public:
    // The previous default is read before the recording logger replaces it, so the destructor can
    // restore it. Trace level lets every message reach the sink, unless a test lowers it
    // afterwards.
    LogCapture()
        : previous_(spdlog::default_logger()),
          sink_(std::make_shared<RecordingSink>()),
          logger_(std::make_shared<spdlog::logger>("capture", sink_)) {
        logger_->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger_);
    }
    // Restores whatever logger was the default at construction, even if a test replaced the
    // default in between.
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const { return sink_->lines(); }
    // The messages alone, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const LogLine& line : lines()) {
            result.push_back(line.text);
        }
        return result;
    }
    // Each message as "[level] text".
    std::vector<std::string> formatted() const {
        std::vector<std::string> result;
        for (const LogLine& line : lines()) {
            result.push_back(fmt::format("[{}] {}", spdlog::level::to_string_view(line.level), line.text));
        }
        return result;
    }
    void clear() const { sink_->clear(); }

private:
    // Holding the previous logger by shared_ptr keeps it alive while it is not the default.
    std::shared_ptr<spdlog::logger> previous_;
    std::shared_ptr<RecordingSink> sink_;
    std::shared_ptr<spdlog::logger> logger_;
};
