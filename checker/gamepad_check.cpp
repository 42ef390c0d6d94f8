/*
 * Runs the plug-in's own GAMEPAD loader with its log silenced and turns each problem it reports
 * into a finding. Each finding goes on the line most likely to hold the problem and carries a fix
 * chosen by the problem's kind. Kinds that isWarning accepts become warnings and the rest become
 * errors. When the loader yields a pad, a MENU without a binding is also reported, and the
 * hold-back check's findings are added.
 */
#include "checker/gamepad_check.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "checker/hold_back_check.h"
#include "config/gamepad_config.h"
#include "config/settings_sections.h"
#include "config/silent_log.h"
#include "config/trailing_comment.h"

namespace {


// Each kind maps to a fixed text. For UnknownAction, the KEEP key gets a text that asks only for a
// game action name; the other keys also get the button list and the chord form.
const char* fixFor(const GamepadProblem& problem) {
    switch (problem.kind) {
        case GamepadProblem::Kind::UnknownKey:
            return "Fix the spelling or delete the line.";
        case GamepadProblem::Kind::UnknownAction:
            if (sameIniName(problem.key, "KEEP")) {
                return "Write the game's name of a control action, such as INPUT_LOOK_LR.";
            }
            return "Write a button (A, B, X, Y, LB, RB, LT, RT, DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT, START, "
                   "BACK) or the game's name of a control action, such as INPUT_GAME_MENU_ACCEPT; MENU and BLIPS "
                   "take a chord written HELD + PRESSED, such as RB + A.";
        case GamepadProblem::Kind::InvalidSwitch:
            return "Write 1 to switch it on or 0 to switch it off (true, yes, on and false, no, off work too).";
        case GamepadProblem::Kind::InvalidHoldBack:
            return "Write all to hold back every action of the game but the KEEP lines, or 0 for none.";
        case GamepadProblem::Kind::CommentAfterValue:
            return "Put the comment on a line of its own, starting with ';'.";
        case GamepadProblem::Kind::NotAGameAction:
            return "Correct the spelling: the game's action names are in upper case, as in the shipped "
                   "Brushwatch.ini.";
    }
    return "";
}

// The line that `problem` stands on: the first line of its key with its value,
// else with its value in a chord, else the key's first line, else the
// section's header.
int lineOf(const IniScan& scan, const GamepadProblem& problem) {
    // Entries are looked up by key with letter case ignored, so a problem about "menu" still finds
    // a line written "MENU=…".
    const std::vector<const IniEntryLine*> entries = entriesOf(scan, kGamepad);
    const auto ofKey = [&](const IniEntryLine* entry) { return sameIniName(entry->key, problem.key); };
    // The three tests run from strictest to loosest, and the first test that any entry passes
    // decides the line. For key MENU and problem value RB, the line MENU=RB + A fails the exact
    // match but passes the substring test.
    const auto tries = {
        std::function([&](const IniEntryLine* entry) { return ofKey(entry) && entry->value == problem.value; }),
        std::function([&](const IniEntryLine* entry) {
            return ofKey(entry) && entry->value.find(problem.value) != std::string::npos;
        }),
        std::function(ofKey),
    };
    for (const auto& matches : tries) {
        if (const auto found = std::ranges::find_if(entries, matches); found != entries.end()) {
            return (*found)->line;
        }
    }
    // When no entry has the key, the finding falls back to the [GAMEPAD] header line.
    return sectionLine(scan, kGamepad);
}

// The finding's words: the log's, but plain ones for the warnings.
std::string problemText(const GamepadProblem& problem) {
    if (problem.kind == GamepadProblem::Kind::NotAGameAction) {
        // A suggestion is added only when nearestGameAction offers one; otherwise the sentence
        // ends after "does nothing".
        const std::optional<std::string_view> meant = nearestGameAction(problem.value);
        return fmt::format("{} is not one of the game's control actions, so this line does nothing{}", problem.value,
                           meant ? fmt::format(" (did you mean {}?)", *meant) : "");
    }
    if (problem.kind == GamepadProblem::Kind::CommentAfterValue) {
        // The quoted value is what the loader read. The second value shows the part the plug-in
        // keeps, or the whole value when withoutTrailingComment finds nothing to cut.
        return fmt::format("\"{}\" has a comment after the value; Brushwatch reads {} as \"{}\" and ignores the rest",
                           problem.value, problem.key, withoutTrailingComment(problem.value).value_or(problem.value));
    }
    // Every other kind keeps the loader's own message word for word.
    return messageOf(problem);
}

}  // namespace

std::vector<Finding> checkGamepad(const CSimpleIniA& document, const IniScan& scan) {
    // The loader logs what it finds; here its findings are the output.
    const SilentLog quiet;
    const GamepadReading reading = readGamepad(document);
    std::vector<Finding> findings;
    for (const GamepadProblem& problem : reading.problems) {
        findings.push_back({isWarning(problem.kind) ? Severity::Warning : Severity::Error, lineOf(scan, problem),
                            problemText(problem), fixFor(problem)});
    }
    // A pad exists only when the controller is switched on, so a MENU chord without an action is
    // reported only then, on the section header.
    if (reading.pad && !reading.pad->menu.bound()) {
        findings.push_back({Severity::Warning, sectionLine(scan, kGamepad),
                            "the controller is switched on, but MENU has no action: it cannot open the menu, only "
                            "drive it once the keyboard has opened it",
                            "Add MENU=INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT, or another chord."});
    }
    if (reading.pad) {
        // The hold-back check needs the loaded pad, so it runs only in the same case.
        std::ranges::move(checkHoldBack(*reading.pad, document, scan), std::back_inserter(findings));
    }
    return findings;
}
