#include "app/script_main.h"

#include <spdlog/spdlog.h>

#include "app/logging.h"
#include "app/main_loop.h"
#include "state/plugin_state.h"
#include "app/scope_guard.h"

void ScriptMain() {
    // Declared before the state, so the log is shut down after the state is gone.
    ScopeGuard logShutdown{[] { shutDownLogging(); }};
    setUpLogging();
    spdlog::info("Brushwatch starting - log initialized");
    PluginState state;
    runMainLoop(state);
}
