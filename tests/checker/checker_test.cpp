// The checker's findings on small files with one fault each, and its command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "checker/command_line.h"
#include "checker/file_check.h"
#include "platform/collator.h"
#include "tests/support/game_folder.h"
#include "tests/support/simulated_game.h"
#include "tests/support/test_environment.h"

namespace {

namespace fs = std::filesystem;

// One expected finding. The fragment only has to occur somewhere in the problem's text, so a row
// quotes just the part it is about.
struct Expected {
    Severity severity;
    int line;              // 0 for the whole file
    std::string fragment;  // part of the problem's text
};

// Without ICU (Wine, older Windows) the checker cannot judge a LOCALE and
// notes that instead: rows about other problems see that note as well.
constexpr const char* kLocaleNotChecked = "not checked: this system has no ICU";

// Compares index by index, so each row lists its findings in the order the checker reports them.
void expectFindings(const FileCheck& check, const std::vector<Expected>& expected) {
    // Copied so that the ICU note can be removed before comparing.
    std::vector<Finding> findings = check.findings;
    const bool expectsNote = std::ranges::any_of(
        expected, [](const Expected& finding) { return finding.fragment.find(kLocaleNotChecked) != std::string::npos; });
    // The note is removed only on a system without ICU, and only when the row does not expect it
    // itself. That lets the same rows pass with and without ICU.
    if (!platform::icuAvailable() && !expectsNote) {
        std::erase_if(findings, [](const Finding& finding) {
            return finding.severity == Severity::Note && finding.problem.find(kLocaleNotChecked) != std::string::npos;
        });
    }
    // ASSERT stops before the loop can index past the shorter list. The first problem is printed
    // to show what the checker found instead.
    ASSERT_EQ(findings.size(), expected.size()) << (findings.empty() ? "" : findings[0].problem);
    for (size_t i = 0; i < expected.size(); ++i) {
        // Names the actual problem text, so a wrong severity or line is shown with what was
        // reported.
        SCOPED_TRACE(findings[i].problem);
        EXPECT_EQ(findings[i].severity, expected[i].severity);
        EXPECT_EQ(findings[i].line, expected[i].line);
        EXPECT_NE(findings[i].problem.find(expected[i].fragment), std::string::npos);
    }
}

// A language file naming every catalogue name except `dropped`, with `line2`
// as its second line and `own` as lines 4 onwards, before the names; a name
// that `own` gives is not given again.
std::string languageFile(const std::string& line2, const char* dropped, const std::vector<std::string>& own) {
    std::string text = "[GENERAL]\n" + line2 + "\n[LANG]\n";
    for (const std::string& line : own) {
        text += line + "\n";
    }
    // The prefix match is case-sensitive, so a lower-case line such as at_deer=Deer does not stop
    // AT_DEER from being added as well. Rows that test lower case therefore also drop that name.
    const auto ownName = [&own](const std::string& name) {
        return std::ranges::any_of(own, [&name](const std::string& line) { return line.starts_with(name + "="); });
    };
    // Every name the catalogue tables know, in this order: main categories, categories, then
    // animal types, each turned from its number back to its bare name.
    std::vector<std::string> names;
    for (const MainCategory mainCategory : allMainCategories()) {
        names.emplace_back(nameOf<MainCategory>(toValue(mainCategory)));
    }
    for (const auto& entry : categoryMainCategory()) {
        names.emplace_back(nameOf<Category>(toValue(entry.first)));
    }
    for (const auto& entry : animalTypeCategory()) {
        names.emplace_back(nameOf<AnimalType>(toValue(entry.first)));
    }
    for (const std::string& name : names) {
        // A null dropped drops nothing.
        if ((dropped == nullptr || name != dropped) && !ownName(name)) {
            text += name + "=Name\n";
        }
    }
    return text;
}

// Builds the long names for the width rows; 33 copies of a are 33 columns wide.
std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

TEST(Checker, LanguageFileFindings) {
    struct Case {
        const char* name;
        std::string line2;
        const char* dropped;
        std::vector<std::string> own;
        std::vector<Expected> expected;
    };
    const std::vector<Case> cases{
        {"complete file", "LOCALE=en", nullptr, {}, {}},
        {"key in lower case names the entry", "LOCALE=en", "AT_DEER", {"at_deer=Deer"}, {}},
        {"missing key", "LOCALE=en", "AT_DEER", {}, {{Severity::Error, 0, "missing key AT_DEER in [LANG]"}}},
        {"unknown key", "LOCALE=en", nullptr, {"AT_DEERR=Deer"}, {{Severity::Warning, 4, "unknown key AT_DEERR"}}},
        {"duplicate key in another letter case",
         "LOCALE=en",
         "AT_DEER",
         {"AT_DEER=Cerf", "at_deer=Hirsch"},
         {{Severity::Error, 5, "duplicate key at_deer (first at line 4); Brushwatch uses only the last one"}}},
        {"empty name", "LOCALE=en", "AT_DEER", {"AT_DEER="}, {{Severity::Error, 4, "name of AT_DEER is empty"}}},
        {"Latin-1 text",
         "LOCALE=en",
         "AT_DEER",
         {"AT_DEER=Cerf \xE9lan"},
         {{Severity::Error, 4, "the file is not UTF-8, so names with letters beyond plain English show broken "
                               "characters, the first here: the name of AT_DEER"}}},
        {"Latin-1 text in several names, said once",
         "LOCALE=en",
         "AT_DEER",
         {"AT_DEER=Cerf \xE9lan", "AT_BUCK=Cerf m\xE2le"},
         {{Severity::Error, 4, "the first here: the name of AT_DEER"}}},
        {"comment after the name",
         "LOCALE=en",
         "AT_DEER",
         {"AT_DEER=Deer ; the buck is separate"},
         {{Severity::Warning, 4, "name of AT_DEER holds \"; the buck is separate\""}}},
        {"32 characters fit", "LOCALE=en", "AT_DEER", {"AT_DEER=" + repeated("a", 32)}, {}},
        {"33 characters are too long",
         "LOCALE=en",
         "AT_DEER",
         {"AT_DEER=" + repeated("a", 33)},
         {{Severity::Warning, 4, "name of AT_DEER is 33 characters wide"}}},
        {"16 wide characters fit", "LOCALE=ja", "AT_DEER", {"AT_DEER=" + repeated("\xE9\xB9\xBF", 16)}, {}},
        {"17 wide characters are too long",
         "LOCALE=ja",
         "AT_DEER",
         {"AT_DEER=" + repeated("\xE9\xB9\xBF", 17)},
         {{Severity::Warning, 4, "is 34 characters wide"}}},
        {"untracked legendary animal",
         "LOCALE=en",
         nullptr,
         {"AT_WOLF_MPLEGENDARY_ONYX=Onyx"},
         {{Severity::Note, 4, "AT_WOLF_MPLEGENDARY_ONYX is an animal Brushwatch does not track"}}},
        {"no LOCALE", "; LOCALE=en", nullptr, {}, {{Severity::Error, 1, "no LOCALE under [GENERAL]"}}},
        platform::icuAvailable()
            ? Case{"LOCALE ICU does not know", "LOCALE=xx", nullptr, {}, {{Severity::Error, 2, "LOCALE \"xx\""}}}
            : Case{"LOCALE without ICU to ask", "LOCALE=xx", nullptr, {}, {{Severity::Note, 2, kLocaleNotChecked}}},
        {"regional LOCALE", "LOCALE=pt_BR", nullptr, {}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder folder;
        // Each row writes fr.ini into its own GameFolder and checks it as a language file by
        // force, so its kind is not worked out from content or name.
        folder.write("fr.ini", languageFile(row.line2, row.dropped, row.own));
        expectFindings(checkFile("fr.ini", FileKind::Language), row.expected);
    }
}

constexpr const char* kGeneralText = "[GENERAL]\nlogLevel=info\n";
// A key for every control: lines 4 to 10 after kGeneralText and the CONTROLS header.
constexpr const char* kBindings = "MENU=0x78\nSELECT=13\nCANCEL=8\nUP=38\nDOWN=40\nLEFT=37\nRIGHT=39\n";
const std::string kAllBound = std::string("[CONTROLS]\n") + kBindings;

TEST(Checker, SettingsFileFindingsInPlainWordsOnTheirLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Expected> expected;
    };
    const std::string general(kGeneralText);
    const std::vector<Case> cases{
        {"every control bound", general + kAllBound, {}},
        {"unknown control name",
         general + kAllBound + "MENUE=0x79\n",
         {{Severity::Error, 11, "MENUE is not the name of a control, so the line binds no key (did you mean MENU?)"}}},
        {"unknown control name after a modifier",
         general + kAllBound + "ctrl_SELCT=0x79\n",
         {{Severity::Error, 11, "ctrl_SELCT is not the name of a control, so the line binds no key (did you mean "
                                "CTRL_SELECT?)"}}},
        {"key code above 255",
         general + kAllBound + "UP=0x100\n",
         {{Severity::Error, 11, "256 is not a key code from 1 to 255, so this line gives UP no key"}}},
        {"comment after the key code: read without it, and the key it gives still counts for shared keys",
         general + kAllBound + "UP=87 ; W\nDOWN=87 ; S\nLEFT=0x78;F9\n",
         {{Severity::Warning, 11,
           "\"87 ; W\" has a comment after the key code; Brushwatch reads UP as W (0x57) and ignores the rest"},
          {Severity::Warning, 12, "\"87 ; S\" has a comment after the key code; Brushwatch reads DOWN as W (0x57)"},
          {Severity::Error, 12, "W (0x57) gives both UP (line 11) and DOWN (line 12)"},
          {Severity::Error, 13, "\"0x78;F9\" is not a key code, so this line gives LEFT no key"}}},
        {"a lower-case spelling fails on its own; the upper-case lines below still bind",
         general + "[CONTROLS]\nUp=87\n" + kBindings,
         {{Severity::Error, 4, "Up is not the name of a control, so the line binds no key (did you mean UP?)"}}},
        {"no key opens the menu",
         general + "[CONTROLS]\nSELECT=13\nCANCEL=8\nUP=38\nDOWN=40\nLEFT=37\nRIGHT=39\n",
         {{Severity::Error, 3, "MENU has no key, so the menu cannot be opened"}}},
        {"no key opens the menu, but the controller's chord does",
         general + "[CONTROLS]\nSELECT=13\nCANCEL=8\nUP=38\nDOWN=40\nLEFT=37\nRIGHT=39\n[GAMEPAD]\nenabled=1\nMENU=RB + A\n",
         {{Severity::Warning, 3, "MENU has no key, so only the controller's MENU chord opens the menu"}}},
        {"no CONTROLS section", general, {{Severity::Error, 0, "there is no [CONTROLS] section, so Brushwatch stops"}}},
        {"CONTROLS misspelt",
         general + "[CONTROLZ]\n" + kBindings,
         {{Severity::Error, 3, "[CONTROLZ] is not [CONTROLS], so there is no CONTROLS section and Brushwatch stops"}}},
        {"GAMEPAD misspelt",
         general + kAllBound + "[GAMPAD]\nenabled=1\n",
         {{Severity::Warning, 11, "unknown section [GAMPAD]; Brushwatch ignores it and every line in it"}}},
        {"GENERAL misspelt",
         "[GENERALS]\nlogLevel=info\n" + kAllBound,
         {{Severity::Warning, 0, "no logLevel under [GENERAL]"},
          {Severity::Warning, 1, "unknown section [GENERALS]; Brushwatch ignores it and every line in it"}}},
        {"a section of no use", general + kAllBound + "[NOTES]\nmine=1\n",
         {{Severity::Warning, 11, "unknown section [NOTES]"}}},
        {"GENERAL key misspelt",
         general + "langFilPath=Brushwatch/Langs/en.ini\n" + kAllBound,
         {{Severity::Warning, 3, "unknown key langFilPath in [GENERAL]; Brushwatch ignores it"}}},
        {"log level Info in capitals",
         "[GENERAL]\nlogLevel=Info\n" + kAllBound,
         {{Severity::Note, 2, "logLevel \"Info\" is read as info"}}},
        {"log level Debug in capitals",
         "[GENERAL]\nlogLevel=Debug\n" + kAllBound,
         {{Severity::Error, 2, "logLevel \"Debug\" is not written in lower case, so Brushwatch does not know it"}}},
        {"no log level", "[GENERAL]\n" + kAllBound, {{Severity::Warning, 1, "no logLevel under [GENERAL]"}}},
        {"LOCALE in the settings",
         general + "LOCALE=fr\n" + kAllBound,
         {{Severity::Warning, 3, "unknown key LOCALE in [GENERAL]"}}},
        {"controller bound by action names",
         general + kAllBound +
             "[GAMEPAD]\nenabled=1\nSELECT=INPUT_GAME_MENU_ACCEPT\nMENU=INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT\n"
             "holdBack=all\nKEEP=INPUT_LOOK_LR\n",
         {}},
        {"controller actions the game does not have, and a comment after a value",
         general + kAllBound +
             "[GAMEPAD]\nenabled=1 ; on\nSELECT=INPUT_GAME_MENU_ACEPT\nMENU=INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT\n"
             "holdBack=all\nKEEP=INPUT_LOOK_LR\nKEEP=INPUT_LOOK_UDD\n",
         {{Severity::Warning, 12,
           "\"1 ; on\" has a comment after the value; Brushwatch reads enabled as \"1\" and ignores the rest"},
          {Severity::Warning, 13,
           "INPUT_GAME_MENU_ACEPT is not one of the game's control actions, so this line does nothing (did you mean "
           "INPUT_GAME_MENU_ACCEPT?)"},
          {Severity::Warning, 17, "INPUT_LOOK_UDD is not one of the game's control actions, so this line does "
                                  "nothing (did you mean INPUT_LOOK_UD?)"}}},
        {"controller action in lower case, and buttons by their names",
         general + kAllBound +
             "[GAMEPAD]\nenabled=yes\nUP=input_game_menu_up\nDOWN=dpad_down\nUNDO=X\nMENU=RB + A\n"
             "BLIPS=R1 + DPAD_DOWN\nholdBack=all\n",
         {}},
        {"half a chord",
         general + kAllBound + "[GAMEPAD]\nenabled=1\nMENU=INPUT_FRONTEND_LB + \nholdBack=all\n",
         {{Severity::Warning, 11, "MENU has no action: it cannot open the menu"},
          {Severity::Error, 13, "Invalid controller button or action in ini for key \"MENU\": \"\""}}},
        {"a misspelt button in a chord",
         general + kAllBound + "[GAMEPAD]\nenabled=1\nMENU=RB + AA\n",
         {{Severity::Warning, 11, "MENU has no action: it cannot open the menu"},
          {Severity::Error, 13,
           "Invalid controller button or action in ini for key \"MENU\": \"AA\". Did you mean A? Use a button name"}}},
        {"unknown controller key and hold-back",
         general + kAllBound + "[GAMEPAD]\nenabled=1\nholdBack=yes\nMENUE=INPUT_FRONTEND_RT\nMENU=INPUT_FRONTEND_RT\n",
         {{Severity::Error, 13, "Invalid value in ini for key \"holdBack\" in the GAMEPAD section: \"yes\". Use all or 0"},
          {Severity::Error, 14, "Unknown key MENUE in the GAMEPAD section"}}},
        {"kept actions on the menu's own buttons and keys",
         general + kAllBound +
             "[GAMEPAD]\nenabled=1\nSELECT=INPUT_GAME_MENU_ACCEPT\nMENU=INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT\n"
             "holdBack=all\nKEEP=INPUT_LOOK_LR\nKEEP=INPUT_SPRINT\nKEEP=INPUT_COVER\nKEEP=INPUT_QUIT\n",
         {{Severity::Warning, 17,
           "KEEP=INPUT_SPRINT keeps one of the menu's own buttons: the game binds it to A, which the menu reads as "
           "SELECT (INPUT_GAME_MENU_ACCEPT)"},
          {Severity::Warning, 18, "the game binds it to RB, which the menu reads as the MENU chord (INPUT_FRONTEND_RB)"},
          {Severity::Warning, 19,
           "KEEP=INPUT_QUIT keeps one of the menu's own buttons: the game binds it to Backspace, which the menu reads "
           "as CANCEL"}}},
        {"holdBack=1 and a HOLD_BACK line: a layout Brushwatch does not read",
         general + kAllBound +
             "[GAMEPAD]\nenabled=1\nUP=INPUT_GAME_MENU_UP\nMENU=INPUT_FRONTEND_LB + INPUT_FRONTEND_RT\nholdBack=1\n"
             "HOLD_BACK=INPUT_GAME_MENU_UP\nKEEP=INPUT_LOOK_LR\n",
         {{Severity::Error, 15, "Invalid value in ini for key \"holdBack\" in the GAMEPAD section: \"1\". Use all or 0"},
          {Severity::Error, 16, "Unknown key HOLD_BACK in the GAMEPAD section"}}},
        {"nothing held back on purpose",
         general + kAllBound + "[GAMEPAD]\nenabled=1\nMENU=INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT\nholdBack=0\n",
         {}},
        {"nothing held back on purpose, with a comment after the 0",
         general + kAllBound +
             "[GAMEPAD]\nenabled=1\nMENU=INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT\nholdBack=0 ; none\n",
         {{Severity::Warning, 14, "has a comment after the value"}}},
        {"controller switched off is not checked further",
         general + kAllBound + "[GAMEPAD]\nenabled=0\nUP=nonsense\n",
         {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder folder;
        folder.write("Brushwatch.ini", row.text);
        expectFindings(checkFile("Brushwatch.ini", FileKind::Settings), row.expected);
    }
}

// The plug-in refuses a state file that is a file it reads as something else;
// the checker says so where the settings name it.
TEST(Checker, StatePathNamingTheSettingsOrALanguageFileIsAnError) {
    struct Case {
        const char* name;
        const char* general;  // lines after logLevel, from line 3
        std::vector<Expected> expected;
    };
    const Case cases[]{
        {"its own file", "stateFilePath=Brushwatch/state.ini\n", {}},
        {"the settings file", "stateFilePath=Brushwatch/Brushwatch.ini\n",
         {{Severity::Error, 3, "stateFilePath is the settings file"}}},
        {"the settings file, written with backslashes", "stateFilePath=Brushwatch\\Brushwatch.ini\n",
         {{Severity::Error, 3, "stateFilePath is the settings file"}}},
        {"the language file it names", "langFilePath=lang.ini\nstateFilePath=lang.ini\n",
         {{Severity::Error, 4, "stateFilePath is the language file"}}},
        {"a file in the folder of the language files", "stateFilePath=Brushwatch/Langs/saved.ini\n",
         {{Severity::Error, 3, "stateFilePath is in the folder of the language files"}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder folder;
        // Both language files exist before the settings are checked, so langFilePath=lang.ini
        // names a real file at the top of the game folder.
        folder.write("Brushwatch/Langs/en.ini", "[GENERAL]\nLOCALE=en\n");
        folder.write("lang.ini", "[GENERAL]\nLOCALE=en\n");
        folder.write("Brushwatch/Brushwatch.ini", std::string(kGeneralText) + row.general + kAllBound);
        // Run from the game folder and from inside the Brushwatch folder: paths start in the game folder.
        expectFindings(checkFile("Brushwatch/Brushwatch.ini", FileKind::Settings), row.expected);
        // The working folder changes only after the first check, so the second call reaches the
        // same settings by a shorter relative path and must still report the same lines.
        std::filesystem::current_path(folder.path() / "Brushwatch");
        expectFindings(checkFile("Brushwatch.ini", FileKind::Settings), row.expected);
    }
}

TEST(Checker, TellsTheKindOfFileFromContentThenName) {
    struct Case {
        const char* file;
        const char* text;
        std::optional<FileKind> kind;
    };
    // Content decides before the name: a mine.ini with LOCALE under [GENERAL] is a language file,
    // one with logLevel is a settings file, and one with both LOCALE and [CONTROLS] is still a
    // settings file. Where content tells nothing, the name decides: Brushwatch.ini, a file under
    // Langs, and state.ini. State sections are recognised in any letter case. A file telling
    // nothing by either has no kind.
    const Case cases[]{
        {"mine.ini", "[LANG]\nCA_BIRD=Birds\n", FileKind::Language},
        {"mine.ini", "[GENERAL]\nLOCALE=en\n", FileKind::Language},
        {"mine.ini", "[CONTROLS]\n", FileKind::Settings},
        {"mine.ini", "[GENERAL]\nlogLevel=info\n", FileKind::Settings},
        {"mine.ini", "[GENERAL]\nlogLevel=info\nLOCALE=fr\n[CONTROLS]\n", FileKind::Settings},
        {"Brushwatch.ini", "[GENERAL]\n", FileKind::Settings},
        {"Langs/fr.ini", "", FileKind::Language},
        {"notes.ini", "[NOTES]\nA=B\n", std::nullopt},
        {"mine.ini", "[ANIMAL_RARITY]\n3903658031=7\n", FileKind::State},
        {"mine.ini", "[category_rarity]\nCA_BIRD=8\n", FileKind::State},
        {"state.ini", "", FileKind::State},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.file) + ": " + row.text);
        GameFolder folder;
        folder.write(row.file, row.text);
        // Without a kind, checkFile works the kind out itself and leaves it empty when it cannot.
        EXPECT_EQ(checkFile(row.file).kind, row.kind);
    }
}

TEST(Checker, ExitCodeSaysErrorsWarningsOrMisuse) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
    };
    // Warnings alone still exit clean. One error in any named file, or a file that is not there,
    // gives the errors code. Command-line misuse and a file whose kind cannot be told both give
    // the usage code.
    const Case cases[]{
        {"clean file", {"clean.ini"}, kExitClean},
        {"warnings only", {"warned.ini"}, kExitClean},
        {"an error in one of two files", {"clean.ini", "broken.ini"}, kExitErrors},
        {"missing file", {"absent.ini"}, kExitErrors},
        {"no file", {}, kExitUsage},
        {"unknown option", {"--strict", "clean.ini"}, kExitUsage},
        {"both kinds forced", {"--lang", "--settings", "clean.ini"}, kExitUsage},
        {"kind not told", {"notes.ini"}, kExitUsage},
    };
    const std::string general(kGeneralText);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder folder;
        // All four files exist in every row, so only the arguments differ between rows.
        folder.write("clean.ini", general + kAllBound);
        folder.write("warned.ini", general + "LOCALE=fr\n" + kAllBound);
        folder.write("broken.ini", general + kAllBound + "MENUE=0x79\n");
        folder.write("notes.ini", "[NOTES]\n");
        std::ostringstream out;
        std::ostringstream err;
        // Both streams go into the failure message to show why the exit code differed.
        EXPECT_EQ(runChecker(row.args, out, err), row.exitCode) << out.str() << err.str();
    }
}

TEST(Checker, PrintsEachFindingWithFileLineProblemAndFix) {
    GameFolder folder;
    folder.write("Brushwatch.ini", kGeneralText + kAllBound + "MENUE=0x79\n");
    std::ostringstream out;
    std::ostringstream err;

    runChecker({"Brushwatch.ini"}, out, err);

    // Only the first printed line is compared: file, line, severity, the problem, and then the fix
    // that lists the control names.
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')),
              "Brushwatch.ini:11: error: MENUE is not the name of a control, so the line binds no key (did you mean "
              "MENU?). The controls are SELECT, CANCEL, UP, DOWN, LEFT, RIGHT, MENU, UNDO and BLIPS, in upper case, "
              "with CTRL_, ALT_ or SHIFT_ in front if a modifier must be held.");
}

// The lines the checker prints for `args`, without the summaries.
std::vector<std::string> printedFindings(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    runChecker(args, out, err);
    std::vector<std::string> lines;
    // Both streams are read, out first, so findings are seen whichever one they are printed to.
    std::istringstream printed(out.str() + err.str());
    for (std::string line; std::getline(printed, line);) {
        // Without ICU (Wine) every LOCALE gets a note, which no row is about.
        const bool localeNote = !platform::icuAvailable() && line.find(kLocaleNotChecked) != std::string::npos;
        // Summary lines are recognised by their counts or by "no problems found" and dropped,
        // leaving the finding lines in print order.
        if (line.find(" errors, ") == std::string::npos && line.find(" error, ") == std::string::npos &&
            !line.ends_with("no problems found") && !localeNote) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The files the checker reports on for `args`, in order, as the summary
// lines name them, with '/' between folders on every system.
std::vector<std::string> checkedFiles(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    runChecker(args, out, err);
    // Static, so the pattern is compiled once. regex_match must cover the whole line, so only a
    // path, a colon and the counts or "no problems found" match; group 1 is the file as printed.
    static const std::regex summary(R"((.*): (no problems found|\d+ errors?, \d+ warnings?, \d+ notes?))");
    std::vector<std::string> files;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) {
        if (std::smatch match; std::regex_match(line, match, summary)) {
            std::string file = match[1];
            std::ranges::replace(file, '\\', '/');
            files.push_back(file);
        }
    }
    return files;
}

// What a player runs from a prompt or by a double-click, in a game folder
// whose name is not ASCII: patterns expanded, and a settings file's language
// file checked with it, once.
TEST(Checker, ChecksTheFilesAPlayerMeansWhereverTheGameIs) {
    const std::string game = "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B/RDR2";  // Игры/RDR2
    const std::string settings = game + "/Brushwatch/Brushwatch.ini";
    const std::string french = game + "/Brushwatch/Langs/fr.ini";
    const std::string german = game + "/Brushwatch/Langs/de.ini";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> checked;  // each printed path ends so
    };
    // Pattern matches come out de.ini before fr.ini. A pattern matching nothing is reported under
    // its own text. Naming the settings checks the language file they name after them, and naming
    // fr.ini first still checks it only once. The last row's arguments come from
    // filesBesideChecker on the Brushwatch folder, giving the settings and then both language
    // files.
    const std::vector<Case> cases{
        {"a pattern", {game + "/Brushwatch/Langs/*.ini"}, {german, french}},
        {"a pattern with backslashes", {game + "\\Brushwatch\\Langs\\f?.ini"}, {french}},
        {"a pattern that matches nothing", {game + "/Brushwatch/Langs/*.txt"}, {game + "/Brushwatch/Langs/*.txt"}},
        {"the settings, then the language file they name", {settings}, {settings, french}},
        {"a language file named on the command line too", {french, settings}, {french, settings}},
        {"no file named, from a double-click", filesBesideChecker(utf8Path(game + "/Brushwatch")), {settings, german, french}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder folder;
        // The settings name fr.ini with backslashes, relative to the game folder; that is the file
        // the settings rows expect to be checked after them.
        folder.write(utf8Path(settings),
                     std::string(kGeneralText) + "langFilePath=Brushwatch\\Langs\\fr.ini\n" + kAllBound);
        folder.write(utf8Path(french), languageFile("LOCALE=fr", nullptr, {}));
        folder.write(utf8Path(german), languageFile("LOCALE=de", nullptr, {}));
        // One summary line per checked file, in the order the checker reports them.
        const std::vector<std::string> checked = checkedFiles(row.args);
        // On a count mismatch, the first path found is printed.
        ASSERT_EQ(checked.size(), row.checked.size()) << (checked.empty() ? "" : checked[0]);
        for (size_t i = 0; i < checked.size(); ++i) {
            EXPECT_TRUE(checked[i].ends_with(row.checked[i])) << checked[i];
        }
    }
}

// Mistakes that leave the menu unusable or stop the plug-in at start-up, in a
// game folder's Brushwatch/Brushwatch.ini, each printed as the player sees it.
TEST(Checker, NamesTheMistakesThatStopThePluginOrLockTheMenu) {
    struct Case {
        const char* name;
        std::string general;   // lines 2 and on of [GENERAL], after logLevel
        std::string controls;  // lines after the CONTROLS header
        std::vector<std::string> printed;  // each finding's line starts with one, in order
    };
    const std::string file = "Brushwatch/Brushwatch.ini";
    const std::vector<Case> cases{
        {"one key on two controls", "", std::string(kBindings) + "MENU=13\n",
         {file + ":11: warning: Enter (0x0D) is also the game's key for INPUT_FRONTEND_RDOWN, INPUT_SKIP_CUTSCENE, "
                 "INPUT_FRONTEND_ACCEPT and 2 more while you play",
          file + ":11: error: Enter (0x0D) gives both SELECT (line 5) and MENU (line 11), and an open menu acts on "
                 "SELECT only. Give MENU a key of its own."}},
        {"one key on two controls, one with a modifier", "", std::string(kBindings) + "CTRL_MENU=0x0D\n",
         {file + ":11: warning: Enter (0x0D) is also the game's key for ",
          file + ":11: error: Ctrl+Enter (0x0D) gives both SELECT (line 5) and MENU (line 11)"}},
        {"one key, modifiers that never meet alone", "",
         "MENU=0x78\nCTRL_SELECT=13\nALT_CANCEL=13\nUP=38\nDOWN=40\nLEFT=37\nRIGHT=39\n", {}},
        {"one control twice on one key", "", std::string(kBindings) + "SELECT=0x0D\n", {}},
        {"a key name for a code", "", "MENU=F9\nSELECT=13\nCANCEL=8\nUP=38\nDOWN=40\nLEFT=37\nRIGHT=39\n",
         {file + ":4: error: \"F9\" is a key name, but Brushwatch reads only key codes, so MENU has no key and the "
                 "menu cannot be opened. Write MENU=0x78 for F9."}},
        {"a key name beside a code", "", std::string(kBindings) + "UP=Up arrow\n",
         {file + ":11: error: \"Up arrow\" is a key name, but Brushwatch reads only key codes. Write UP=0x26 for Up "
                 "arrow."}},
        {"a language file that is not there", "langFilePath=Brushwatch/Langs/xx.ini\n", kBindings,
         {file + ":3: error: the language file Brushwatch/Langs/xx.ini that langFilePath names cannot be loaded "
                 "(there is no such file in the game folder "}},
        {"a language file that is there", "langFilePath=Brushwatch\\Langs\\fr.ini\n", kBindings, {}},
        {"an unset variable in the state path", "stateFilePath=%BW_UNSET_FOR_THE_CHECKER%\\state.ini\n", kBindings,
         {file + ":3: warning: %BW_UNSET_FOR_THE_CHECKER% in stateFilePath is not set on this computer, so "
                 "Brushwatch keeps it as written and saves the filters to %BW_UNSET_FOR_THE_CHECKER%"}},
        {"a set variable in the state path", "stateFilePath=%PATH%\\state.ini\n", kBindings, {}},
        {"a decimal code copied from a table of hexadecimal codes", "",
         "MENU=78\nSELECT=13\nCANCEL=8\nUP=38\nDOWN=40\nLEFT=37\nRIGHT=39\n",
         {file + ":4: warning: 78 is N (0x4E); F9 is 0x78: a code without 0x is decimal, so MENU is bound to N. "
                 "Write MENU=0x78 if you meant F9, or MENU=0x4E to keep N without this warning.",
          file + ":4: warning: N (0x4E) is also the game's key for INPUT_PUSH_TO_TALK while you play"}},
        {"a hexadecimal code without its 0x", "", std::string(kBindings) + "UP=7B\n",
         {file + ":11: error: \"7B\" is not a key code, so this line gives UP no key. Write UP=0x7B for F12: a "
                 "hexadecimal code needs 0x in front."}},
        {"the menu on the game's map key", "",
         "MENU=0x4D\nSELECT=13\nCANCEL=8\nUP=38\nDOWN=40\nLEFT=37\nRIGHT=39\n",
         {file + ":4: warning: M (0x4D) is also the game's key for INPUT_MAP while you play, so a press of it for MENU "
                 "acts in the game too. Bind MENU to a key that the game leaves alone, such as the shipped MENU=0x78 "
                 "(F9)."}},
        {"a key the game uses for a control of the open menu", "", std::string(kBindings) + "UP=0x57\n", {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder folder;
        // A real fr.ini, so the row whose langFilePath names it finds the file and reports
        // nothing.
        folder.write("Brushwatch/Langs/fr.ini", languageFile("LOCALE=fr", nullptr, {}));
        folder.write(file, "[GENERAL]\nlogLevel=info\n" + row.general + "[CONTROLS]\n" + row.controls);
        // printedFindings also drops the ICU note, so rows need not list it.
        const std::vector<std::string> printed = printedFindings({file});
        ASSERT_EQ(printed.size(), row.printed.size()) << (printed.empty() ? "" : printed[0]);
        for (size_t i = 0; i < printed.size(); ++i) {
            // Each printed line need only start with the expected text, so a row can leave out the
            // rest of a long line.
            EXPECT_TRUE(printed[i].starts_with(row.printed[i])) << printed[i];
        }
    }
}

TEST(Checker, SaysAFolderIsNoFile) {
    GameFolder folder;
    folder.write("Brushwatch/Brushwatch.ini", kGeneralText + kAllBound);

    // Naming the folder instead of a file prints one error with no line number.
    EXPECT_EQ(printedFindings({"Brushwatch"}),
              std::vector<std::string>{"Brushwatch: error: this is a folder, not a file. Name the files in it, such as "
                                       "Brushwatch/Brushwatch.ini or Brushwatch/Langs/fr.ini."});
}

// A state file as players edit it by hand: what the plug-in would ignore or
// read otherwise than written, each on its line.
TEST(Checker, StateFileFindingsOnTheirLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Expected> expected;
    };
    const std::string categories = "[CATEGORY_RARITY]\nCA_BIRD = 8\nca_bear = 3\n";
    // 3903658031 is 0xE8AD182F, the number the hexadecimal row below ties to
    // AT_WOODPECKER_PILEATED.
    const std::string animals = "[ANIMAL_RARITY]\n3903658031 = 7\n";
    const std::vector<Case> cases{
        {"names and numbers as Brushwatch writes them, in any letter case", categories + animals, {}},
        {"a misspelt category", categories + "CA_BEARS = 7\n",
         {{Severity::Warning, 4, "CA_BEARS is not a category, so Brushwatch ignores the line"}}},
        {"an animal among the categories", categories + "AT_WOODPECKER_PILEATED = 7\n",
         {{Severity::Warning, 4, "AT_WOODPECKER_PILEATED is an animal, so Brushwatch ignores it among the "
                                 "categories"}}},
        {"filters that are no number, or out of range", categories + "CA_DEER = all\nCA_FOX = 12\nCA_OWL = 16\n",
         {{Severity::Warning, 4, "\"all\" is not a number, so Brushwatch takes the default 8 for CA_DEER"},
          {Severity::Warning, 5, "12 is not a filter from 0 to 8, so Brushwatch reads CA_FOX as 8"},
          {Severity::Warning, 6, "16 is not a filter from 0 to 8, so Brushwatch reads CA_OWL as 0"}}},
        {"an animal by name, by a number in hexadecimal, and one Brushwatch does not track",
         animals + "AT_WOODPECKER_PILEATED = 7\n0xE8AD182F = 5\n12345 = 2\n",
         {{Severity::Warning, 3, "AT_WOODPECKER_PILEATED is written by name"},
          {Severity::Warning, 4, "0xE8AD182F is the number of AT_WOODPECKER_PILEATED written otherwise than in plain "
                                 "decimal"},
          {Severity::Warning, 5, "12345 is the number of no animal Brushwatch tracks"}}},
        {"a category among the animals, and an animal filter that is no number", animals + "CA_DEER = 3\n3903658031x = 1\n",
         {{Severity::Warning, 3, "CA_DEER is a category, so Brushwatch ignores it among the animals"},
          {Severity::Warning, 4, "3903658031x is the number of no animal Brushwatch tracks"}}},
        {"a misspelt section", categories + "[ANIMAL_RARITYS]\n3903658031 = 7\n",
         {{Severity::Warning, 4, "unknown section [ANIMAL_RARITYS]; Brushwatch ignores every line in it"}}},
        {"a filter written twice", categories + "CA_BIRD = 7\n",
         {{Severity::Error, 4, "duplicate key CA_BIRD (first at line 2); Brushwatch uses only the last one"}}},
        {"a NUL byte that a crash left: a line end, and the lines after it still count, one further down",
         categories + std::string(1, '\0') + "CA_FOXES = 3\n",
         {{Severity::Note, 0, "the file holds a NUL byte, which Brushwatch reads as a line end"},
          {Severity::Warning, 5, "CA_FOXES is not a category"}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder folder;
        folder.write("state.ini", row.text);
        // Checked without a kind, so each row also shows the file is told as a state file,
        // whatever it begins with.
        const FileCheck check = checkFile("state.ini");
        EXPECT_EQ(check.kind, FileKind::State);
        expectFindings(check, row.expected);
    }
}

TEST(Checker, FindsTheStateFileThePluginWritesClean) {
    SimulatedGame game;
    // Copies the folder BW_DATA_DIR names into the game's Brushwatch folder before any frame runs.
    fs::copy(fs::path(BW_DATA_DIR), game.folder().path() / "Brushwatch", fs::copy_options::recursive);
    // ASSERT, so nothing is checked when the frames fail to run. awaitSaves comes before
    // checkFile, so the state file is read only after the saves.
    ASSERT_TRUE(game.runFrames(2));
    game.awaitSaves();

    // Checked without a kind, so the kind must be told from the file itself.
    const FileCheck check = checkFile(kStateFile);

    EXPECT_EQ(check.kind, FileKind::State);
    expectFindings(check, {});
}

// Where the zip or Notepad put the files: a Brushwatch folder one folder too
// deep, and a file with ".txt" added to its name, checked where the player
// runs the checker from.
TEST(Checker, FindsAFolderOneTooDeepAndFilesSavedWithTxtAdded) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // the settings, or a language file under Langs
        std::string checked;
        std::vector<Expected> expected;
    };
    // Settings in a Brushwatch folder inside a folder named Brushwatch or Brushwatch-0.1.0 are one
    // folder too deep. A game folder named Brushwatch test, or a folder of another name inside the
    // zip's folder, draws nothing. Looking for Brushwatch/Brushwatch.ini where only the deeper
    // copy or a .txt copy exists names what is there instead. A .txt copy beside the real file is
    // a warning, while the .txt copy checked itself is an error.
    const std::vector<Case> cases{
        {"in place", {"Brushwatch/Brushwatch.ini"}, "Brushwatch/Brushwatch.ini", {}},
        {"inside another Brushwatch folder", {"Brushwatch/Brushwatch/Brushwatch.ini"},
         "Brushwatch/Brushwatch/Brushwatch.ini",
         {{Severity::Error, 0, "this Brushwatch folder is one folder too deep, inside the folder Brushwatch: the "
                               "plug-in does not look for it there"}}},
        {"inside the folder the zip was extracted into", {"Brushwatch-0.1.0/Brushwatch/Brushwatch.ini"},
         "Brushwatch-0.1.0/Brushwatch/Brushwatch.ini",
         {{Severity::Error, 0, "this Brushwatch folder is one folder too deep, inside the folder Brushwatch-0.1.0"}}},
        {"in a game folder of any other name", {"Brushwatch test/Brushwatch/Brushwatch.ini"},
         "Brushwatch test/Brushwatch/Brushwatch.ini", {}},
        {"settings of a folder of their own in the zip's folder", {"Brushwatch-0.1.0/mine/Brushwatch.ini"},
         "Brushwatch-0.1.0/mine/Brushwatch.ini", {}},
        {"the settings looked for in place, one folder too deep", {"Brushwatch/Brushwatch/Brushwatch.ini"},
         "Brushwatch/Brushwatch.ini",
         {{Severity::Error, 0, "no such file, but Brushwatch's folder is one folder too deep, at "}}},
        {"the settings looked for in place, saved with .txt added", {"Brushwatch/Brushwatch.ini.txt"},
         "Brushwatch/Brushwatch.ini",
         {{Severity::Error, 0, "no such file, but Brushwatch.ini.txt is there: Notepad added \".txt\" to its name, "
                               "and Brushwatch reads only Brushwatch.ini"}}},
        {"a copy with .txt added beside the settings", {"Brushwatch/Brushwatch.ini", "Brushwatch/Brushwatch.ini.txt"},
         "Brushwatch/Brushwatch.ini",
         {{Severity::Warning, 0, "Brushwatch.ini.txt beside this file is not read: Notepad added \".txt\""}}},
        {"the copy with .txt added itself", {"Brushwatch/Brushwatch.ini.txt"}, "Brushwatch/Brushwatch.ini.txt",
         {{Severity::Error, 0, "Brushwatch does not read this file: Notepad added \".txt\" to its name"}}},
        {"a language file's copy with .txt added", {"Brushwatch/Langs/fr.ini", "Brushwatch/Langs/fr.ini.txt"},
         "Brushwatch/Langs/fr.ini",
         {{Severity::Warning, 0, "fr.ini.txt beside this file is not read"}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder folder;
        for (const std::string& file : row.files) {
            // Files under Langs get language text and all others get settings text, so each file's
            // content fits what its path makes it.
            folder.write(utf8Path(file), file.find("Langs") != std::string::npos
                                             ? languageFile("LOCALE=fr", nullptr, {})
                                             : kGeneralText + kAllBound);
        }
        // Checked without a kind. The checked path may name a file that was never written, to see
        // what the checker says of the files near it.
        expectFindings(checkFile(utf8Path(row.checked)), row.expected);
    }
}

}  // namespace
