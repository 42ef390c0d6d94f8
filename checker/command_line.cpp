/*
 * Reads the command line into Arguments or a usage error, then either prints each language file's
 * root order or checks each file. The checks run under a SilentLog, so the loaders' log lines
 * never reach the output. checkFiles prints each file's findings and a summary, and keeps one exit
 * code for the whole run. A settings file that names an existing language file adds that file to
 * the list being checked.
 */
#include "checker/command_line.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <variant>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "checker/file_check.h"
#include "checker/root_order.h"
#include "config/silent_log.h"
#include "platform/narrow_path.h"
#include "platform/wildcards.h"

namespace fs = std::filesystem;

namespace {

// Printed after every usage error, and alone for --help.
constexpr const char* kUsage =
    "usage: brushwatch-check [--lang | --settings] FILE...\n"
    "       brushwatch-check --print-root-order LANGUAGE_FILE...\n"
    "Checks Brushwatch settings files (Brushwatch.ini), language files (Langs/*.ini) and\n"
    "state files (state.ini) the way the plug-in reads them; a settings file's\n"
    "langFilePath is checked too.\n"
    "The kind of each file is told from its content; --lang or --settings says it for\n"
    "every file. A * or ? in a file name matches files. --print-root-order prints the\n"
    "main menu's order for each language file instead.\n"
    "Exit code: 0 no errors (warnings allowed), 1 errors, 2 usage error.\n";

struct Arguments {
    std::optional<FileKind> forced;
    bool printRootOrder = false;
    bool help = false;
    std::vector<fs::path> files;
};

// The file `arg` names, or the files its wildcards match; when none match,
// the pattern itself, which then is reported as no such file.
void addFiles(const std::string& arg, std::vector<fs::path>& files) {
    const fs::path named = pathFromNarrow(arg);
    const std::vector<fs::path> matching = hasWildcards(named) ? filesMatching(named) : std::vector<fs::path>{};
    if (matching.empty()) {
        files.push_back(named);
    } else {
        files.insert(files.end(), matching.begin(), matching.end());
    }
}

// The arguments, or the usage error they make.
std::variant<Arguments, std::string> parseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        // After "--" every argument is a file, even "-x". Before it, a lone "-" is an unknown
        // option.
        if (optionsEnded || !arg.starts_with('-')) {
            addFiles(arg, parsed.files);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--lang" || arg == "--settings") {
            const FileKind kind = arg == "--lang" ? FileKind::Language : FileKind::Settings;
            // Repeating the same flag is accepted; only mixing the two is an error.
            if (parsed.forced && *parsed.forced != kind) {
                return std::string("--lang and --settings exclude each other");
            }
            parsed.forced = kind;
        } else if (arg == "--print-root-order") {
            parsed.printRootOrder = true;
        } else if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else {
            return fmt::format("unknown option {}", arg);
        }
    }
    // --help with no files is not an error.
    if (parsed.files.empty() && !parsed.help) {
        return std::string("no file given");
    }
    return parsed;
}

std::string counted(size_t count, const char* noun) {
    // counted(1, "error") gives "1 error"; counted(0, "note") gives "0 notes".
    return fmt::format("{} {}{}", count, noun, count == 1 ? "" : "s");
}

std::string summary(const std::vector<Finding>& findings) {
    if (findings.empty()) {
        return "no problems found";
    }
    const auto count = [&findings](Severity severity) {
        return static_cast<size_t>(std::ranges::count(findings, severity, &Finding::severity));
    };
    return fmt::format("{}, {}, {}", counted(count(Severity::Error), "error"),
                       counted(count(Severity::Warning), "warning"), counted(count(Severity::Note), "note"));
}

// `file` as a player would name it: from the current folder when it is in
// it, in full otherwise.
fs::path asGiven(const fs::path& file) {
    std::error_code error;
    const fs::path relative = fs::relative(file, fs::current_path(error), error);
    // Falls back to the full path when the folder or relative path can't be found, when there is
    // no relative path, or when the file lies outside the current folder (its relative path starts
    // with "..").
    return !error && !relative.empty() && *relative.begin() != ".." ? relative : file;
}

// Whether `file` is one of `files`, by what it names on the disk.
bool listed(const fs::path& file, const std::vector<fs::path>& files) {
    return std::ranges::any_of(files, [&file](const fs::path& other) {
        std::error_code error;
        // The error_code overload gives false on failure, so a path that doesn't exist never
        // counts as listed.
        return fs::equivalent(file, other, error);
    });
}

int checkFiles(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    int exitCode = kExitClean;
    std::vector<fs::path> files = arguments.files;
    // Parallel to files: the forced kind, or none to let checkFile tell the kind from the content.
    std::vector<std::optional<FileKind>> kinds(files.size(), arguments.forced);
    // Grows while it runs: a settings file adds the language file it names.
    for (size_t i = 0; i < files.size(); ++i) {
        // A copy, not a reference: files.push_back below can reallocate the vector.
        const fs::path file = files[i];
        const std::string shown = narrowPath(file);
        const FileCheck check = checkFile(file, kinds[i]);
        if (!check.kind && check.findings.empty()) {
            err << fmt::format(
                "{}: cannot tell whether this is a settings file or a language file. Run again with "
                "--settings or --lang.\n",
                shown);
            // Set without condition, and the error case below only replaces a clean code, so 2
            // outlasts any 1.
            exitCode = kExitUsage;
            continue;
        }
        for (const Finding& finding : check.findings) {
            out << formatFinding(shown, finding) << '\n';
        }
        out << fmt::format("{}: {}\n", shown, summary(check.findings));
        if (hasErrors(check.findings) && exitCode == kExitClean) {
            exitCode = kExitErrors;
        }
        std::error_code error;
        // listed compares by identity on disk, so a language file already given under another
        // spelling is not checked twice. An appended file is reached by this same loop, because
        // the bound is re-read each pass.
        if (check.languageFile && fs::is_regular_file(*check.languageFile, error) && !listed(*check.languageFile, files)) {
            files.push_back(asGiven(*check.languageFile));
            kinds.emplace_back(FileKind::Language);
        }
    }
    return exitCode;
}

int printRootOrders(const Arguments& arguments, std::ostream& out) {
    int exitCode = kExitClean;
    for (const fs::path& file : arguments.files) {
        const std::optional<RootOrder> order = rootOrder(file);
        if (!order) {
            // The remaining files are still printed.
            out << fmt::format("{}: the file cannot be read. Check the path.\n", narrowPath(file));
            exitCode = kExitErrors;
            continue;
        }
        // e.g. "Langs/en.ini (en): first, second, ...", the names joined by ", ".
        out << fmt::format("{} ({}): {}\n", narrowPath(file), order->locale, fmt::join(order->names, ", "));
    }
    return exitCode;
}

}  // namespace

int runChecker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto parsed = parseArguments(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        err << "brushwatch-check: " << *error << '\n' << kUsage;
        return kExitUsage;
    }
    const Arguments& arguments = std::get<Arguments>(parsed);
    // Help wins over any files given: nothing is checked.
    if (arguments.help) {
        out << kUsage;
        return kExitClean;
    }
    // The plug-in's loaders log as they go; the findings say what matters.
    const SilentLog quiet;
    return arguments.printRootOrder ? printRootOrders(arguments, out) : checkFiles(arguments, out, err);
}

std::vector<std::string> filesBesideChecker(const fs::path& folder) {
    // The language files go in as a pattern, which addFiles expands when the arguments are parsed.
    return {narrowPath(folder / "Brushwatch.ini"), narrowPath(folder / "Langs" / "*.ini")};
}
