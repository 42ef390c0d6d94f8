// The plug-in's log: a rotating file, Brushwatch/log.txt, as the default logger.
//
// ScriptMain sets it up first and shuts it down last. Every other module just
// logs through spdlog's default logger with a format string and arguments.
#pragma once

// Creates the rotating file logger and makes it the default. Never throws: when
// the file cannot be created, messages go to a console logger instead.
void setUpLogging();

// Flushes and drops every logger, and leaves a default logger that writes
// nothing, so that a stray line after the shutdown goes nowhere.
void shutDownLogging();
