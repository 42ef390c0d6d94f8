// One problem the checker found in a settings or language file, and how it is
// printed for the person who edits that file.
//
// The file checks produce findings; brushwatch-check prints them and derives
// its exit code from their severities.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class Severity {
    Error,    // the plug-in rejects it, or the player sees something wrong
    Warning,  // the plug-in copes, but the result is likely not what was meant
    Note      // harmless, said so that nobody wonders
};

struct Finding {
    Severity severity;
    int line;             // 1-based line number; 0 when the problem belongs to the whole file
    std::string problem;  // what is wrong, in the plug-in's own words where it has some
    std::string fix;      // what to change
};

// The fix for a file saved in another encoding than UTF-8, in the editor that
// most players have.
inline constexpr const char* kSaveAsUtf8 = "Save it as UTF-8: in Notepad, File > Save as, Encoding: UTF-8.";

// "file:line: error: problem. fix", with "warning: " or "note: " in place of
// "error: " for the milder kinds, and without ":line" for a problem of the
// whole file.
std::string formatFinding(std::string_view file, const Finding& finding);

bool hasErrors(const std::vector<Finding>& findings);
