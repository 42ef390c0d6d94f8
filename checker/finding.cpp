/*
 * Turns a finding into the single line printed for it, and tells whether a list of findings holds
 * any error.
 */
#include "checker/finding.h"

#include <algorithm>

#include <fmt/format.h>

namespace {

std::string_view severityPrefix(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error: ";
        case Severity::Warning:
            return "warning: ";
        case Severity::Note:
            return "note: ";
    }
    return "";
}

}  // namespace

std::string formatFinding(std::string_view file, const Finding& finding) {
    const std::string where = finding.line > 0 ? fmt::format("{}:{}", file, finding.line) : std::string(file);
    // Some of the plug-in's own messages already end in a full stop.
    const std::string_view separator = finding.problem.ends_with('.') ? " " : ". ";
    // Problem "no such file" with fix "Check the path." gives "f.ini: error: no such file. Check
    // the path."
    return fmt::format("{}: {}{}{}{}", where, severityPrefix(finding.severity), finding.problem, separator,
                       finding.fix);
}

bool hasErrors(const std::vector<Finding>& findings) {
    return std::ranges::any_of(findings, [](const Finding& finding) { return finding.severity == Severity::Error; });
}
