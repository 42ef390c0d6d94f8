/*
 * Gets the process id from getpid, cast to the header's 32-bit type.
 */
#include <unistd.h>

#include "platform/process.h"

uint32_t currentProcessId() { return static_cast<uint32_t>(getpid()); }
