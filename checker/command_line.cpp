#include "checker/command_line.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <variant>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "config/silent_log.h"
#include "checker/file_check.h"
#include "checker/root_order.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: brushwatch-check [--lang | --settings] FILE...\n"
    "       brushwatch-check --print-root-order LANGUAGE_FILE...\n"
    "Checks Brushwatch settings files (Brushwatch.ini) and language files (Langs/*.ini)\n"
    "the way the plug-in reads them. The kind of each file is told from its content;\n"
    "--lang or --settings says it for every file. --print-root-order prints the main\n"
    "menu's order for each language file instead.\n"
    "Exit code: 0 no errors (warnings allowed), 1 errors, 2 usage error.\n";

struct Arguments {
    std::optional<FileKind> forced;
    bool printRootOrder = false;
    bool help = false;
    std::vector<fs::path> files;
};

// The arguments, or the usage error they make.
std::variant<Arguments, std::string> parseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded || !arg.starts_with('-')) {
            parsed.files.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--lang" || arg == "--settings") {
            const FileKind kind = arg == "--lang" ? FileKind::Language : FileKind::Settings;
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
    if (parsed.files.empty() && !parsed.help) {
        return std::string("no file given");
    }
    return parsed;
}

std::string counted(size_t count, const char* noun) {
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

int checkFiles(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    int exitCode = kExitClean;
    for (const fs::path& file : arguments.files) {
        const FileCheck check = checkFile(file, arguments.forced);
        if (!check.kind && check.findings.empty()) {
            err << fmt::format(
                "{}: cannot tell whether this is a settings file or a language file. Run again with "
                "--settings or --lang.\n",
                file.string());
            exitCode = kExitUsage;
            continue;
        }
        for (const Finding& finding : check.findings) {
            out << formatFinding(file.string(), finding) << '\n';
        }
        out << fmt::format("{}: {}\n", file.string(), summary(check.findings));
        if (hasErrors(check.findings) && exitCode == kExitClean) {
            exitCode = kExitErrors;
        }
    }
    return exitCode;
}

int printRootOrders(const Arguments& arguments, std::ostream& out) {
    int exitCode = kExitClean;
    for (const fs::path& file : arguments.files) {
        const std::optional<RootOrder> order = rootOrder(file);
        if (!order) {
            out << fmt::format("{}: the file cannot be read. Check the path.\n", file.string());
            exitCode = kExitErrors;
            continue;
        }
        out << fmt::format("{} ({}): {}\n", file.string(), order->locale, fmt::join(order->names, ", "));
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
    if (arguments.help) {
        out << kUsage;
        return kExitClean;
    }
    // The plug-in's loaders log as they go; the findings say what matters.
    const SilentLog quiet;
    return arguments.printRootOrder ? printRootOrders(arguments, out) : checkFiles(arguments, out, err);
}
