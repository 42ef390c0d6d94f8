/*
 * Gives each script status a readable label, and runs a script entry to its end, turning how it
 * ended into a status and an error message.
 */
#include "sim/script_runner.h"

#include <exception>

namespace sim {

const char* toString(ScriptStatus status) {
    switch (status) {
        case ScriptStatus::NotStarted: return "not started";
        case ScriptStatus::Running: return "running";
        case ScriptStatus::Stopped: return "stopped by the host";
        case ScriptStatus::Failed: return "ended with an error";
        case ScriptStatus::Returned: return "returned";
    }
    // Reached only for a value outside the five enumerators, such as one cast from an integer.
    return "unknown";
}

ScriptStatus runScriptEntry(void (*entry)(), std::string& error) {
    // ScriptStopped has no std::exception base, so it needs its own clause; without it the
    // catch-all would report a host stop as Failed.
    try {
        entry();
    } catch (const ScriptStopped&) {
        return ScriptStatus::Stopped;
    } catch (const std::exception& e) {
        error = e.what();
        return ScriptStatus::Failed;
    } catch (...) {
        error = "unknown exception";
        return ScriptStatus::Failed;
    }
    return ScriptStatus::Returned;
}

}  // namespace sim
