// The version Brushwatch is released as, from the project's version: the log
// names it, as do README.txt and the files' version resources.
#pragma once

// "0.1.0": major, minor and patch.
const char* brushwatchVersion();
