// The running process and the plug-in's module, as the state file's writer
// needs them: names of its own for temporary files, telling which of those a
// process left that no longer runs, and keeping the module mapped while work
// of the plug-in might still run.
#pragma once

#include <cstdint>

// This process's id.
uint32_t currentProcessId();

// Whether a process with this id runs now. A process the system will not
// say anything about counts as running.
bool processRunning(uint32_t id);

// Keeps the module this code is in loaded until the process ends, even
// after its host unloads it: for when a thread may still run code of it.
void keepModuleLoaded();
