// The checks of the settings file: the GENERAL section's keys, log level and
// paths, and the key bindings of CONTROLS.
//
// checkFile calls it once the file is known to be a settings file.
#pragma once

#include <filesystem>
#include <vector>

#include "checker/finding.h"
#include "config/ini_scan.h"
#include "files/simple_ini.h"

// `document` is the file at `path` as the plug-in loads its settings; `scan`
// the same file's lines.
std::vector<Finding> checkSettings(const CSimpleIniA& document, const IniScan& scan, const std::filesystem::path& path);
