// brushwatch-check's command line: what a translator or player runs on a
// settings, language or state file, and its exit code.
//
//   brushwatch-check [--lang | --settings] FILE...
//   brushwatch-check --print-root-order LANGUAGE_FILE...
//   brushwatch-check.exe      (no file: what filesBesideChecker names)
//
// Each problem is printed as "file:line: error: problem. fix" ("warning: " or
// "note: " in place of "error: " for the milder kinds), then a summary per file.
// Exit code: 0 when no file has an error (warnings and notes allowed), 1 when
// some file has an error or cannot be read, 2 for a usage error, including a
// file whose kind neither its content nor its name tells.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

inline constexpr int kExitClean = 0;
inline constexpr int kExitErrors = 1;
inline constexpr int kExitUsage = 2;

// Runs the checker on `args` (without the program name, UTF-8); reports go
// to `out`, usage errors to `err`.
int runChecker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The arguments of a run that names no file, as a double-click makes it: the
// settings file and the language files in `folder`, the folder of the
// checker, which the zip puts beside them.
std::vector<std::string> filesBesideChecker(const std::filesystem::path& folder);
