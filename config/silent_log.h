// Keeps the plug-in's loaders quiet while a tool runs them: brushwatch-check
// reports their problems as findings, and brushwatch-sim leaves them to the
// plug-in's own log.
//
// Installs a default logger that writes nowhere for its lifetime and puts the
// previous one back afterwards.
#pragma once

#include <memory>

#include <spdlog/spdlog.h>

class SilentLog {
public:
    SilentLog();
    ~SilentLog();
    SilentLog(const SilentLog&) = delete;
    SilentLog& operator=(const SilentLog&) = delete;

private:
    std::shared_ptr<spdlog::logger> previous_;
};
