// The running process, as the state file's writer names its temporary files.
#pragma once

#include <cstdint>

// This process's id.
uint32_t currentProcessId();
