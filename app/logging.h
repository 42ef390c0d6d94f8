// The plug-in's log: a rotating file, Brushwatch/log.txt (or log.txt in the
// user's own folder when the game folder cannot be written), as the default
// logger.
//
// ScriptMain sets it up first and shuts it down last. Every other module just
// logs through spdlog's default logger with a format string and arguments.
#pragma once

#include "config/log_file.h"

// Creates the rotating file logger at the place chooseLogFile gives and makes
// it the default, and returns that place. Never throws: when the file cannot
// be created, messages go to a console logger instead.
LogPlace setUpLogging();

// Flushes and drops every logger, and leaves a default logger that writes
// nothing, so that a stray line after the shutdown goes nowhere.
void shutDownLogging();
