// The plug-in's log lines, caught while the checker runs the plug-in's own
// loaders, so that their messages become findings instead of console noise.
//
// Installs a recording default logger for its lifetime and puts the previous
// one back afterwards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

struct CapturedLine {
    spdlog::level::level_enum level;
    std::string text;
};

class CapturedLog {
public:
    // Records lines of `lowest` and above.
    explicit CapturedLog(spdlog::level::level_enum lowest = spdlog::level::warn);
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // The lines recorded so far, in the order they were logged.
    std::vector<CapturedLine> lines() const;

private:
    class Sink;
    std::shared_ptr<spdlog::logger> previous_;
    std::shared_ptr<Sink> sink_;
};
