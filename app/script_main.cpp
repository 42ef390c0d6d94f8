#include "app/script_main.h"

#include <exception>
#include <string>

#include <spdlog/spdlog.h>

#include "app/logging.h"
#include "app/main_loop.h"
#include "app/scope_guard.h"
#include "app/version.h"
#include "host/host.h"
#include "log/log_text.h"
#include "menu/screen_notices.h"
#include "plugin/plugin_state.h"

namespace {

// How the plug-in's run ended, when it ended with an error of its own.
struct Failure {
    std::string reason;  // the error's text
    bool atStartUp;      // the state could not be built
};

// Builds the state and runs the frame loop until an error of the plug-in's own
// ends them; the state is gone when this returns. The host's stop, which is no
// std::exception, passes through untouched.
Failure runPlugin(const LogPlace& log) {
    bool started = false;
    try {
        PluginState state(PluginState::kSettingsPath, log);
        started = true;
        runMainLoop(state);
    } catch (const std::exception& error) {
        return {error.what(), !started};
    }
}

// What is left after a failure: the plug-in stays registered and only yields,
// since an exception that reached the host would most likely end the game.
// After a failed start the player sees a notice for a while, so that a menu
// that never opens has an explanation.
[[noreturn]] void idle(bool failedAtStartUp, const LogPlace& log) {
    ScreenNotices notices;
    if (failedAtStartUp) {
        notices.show(pointingToLog(kFailedStartNotice, log.file));
    }
    for (;;) {
        notices.draw();
        scriptWait(0);
    }
}

// A line of its own near the top of a log that is not where players look first.
void reportMovedLog(const LogPlace& log) {
    if (log.gameFolderProblem) {
        spdlog::warn("Log file {} cannot be written ({}), so Brushwatch writes its log to {}", kLogFile,
                     wordsFor(*log.gameFolderProblem), pathForLog(log.file));
    }
}

}  // namespace

void ScriptMain() {
    Failure failure;
    LogPlace log;
    {
        // Declared before the state, so the log is shut down after the state is gone.
        ScopeGuard logShutdown{[] { shutDownLogging(); }};
        log = setUpLogging();
        spdlog::info("Brushwatch starting - log initialized");
        // A line of its own, so that a report quoting the log names the release.
        spdlog::info("Brushwatch version {}", brushwatchVersion());
        reportMovedLog(log);
        failure = runPlugin(log);
        spdlog::critical("Brushwatch stopped and does nothing more until the game restarts: {}",
                         cutForLog(failure.reason));
    }
    idle(failure.atStartUp, log);
}
