// The user's own folder that the log and the choices go to when the game
// folder cannot take them, as each system names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/user_folder.h"
#include "tests/support/game_folder.h"
#include "tests/support/test_environment.h"

namespace {

// One variable a case sets before it looks for the folder; an empty optional makes the case unset
// the variable instead.
struct Environment {
    const char* name;
    std::optional<std::string> value;  // none: not set
};

// A named row: its variables are applied in order, then the folder found is compared with the
// expected text.
struct FolderCase {
    const char* name;
    std::vector<Environment> environment;
    std::optional<std::string> folder;  // UTF-8; none: there is no such folder
};

TEST(UserFolder, FollowsTheSystemsRulesAndTakesOnlyAnAbsoluteFolder) {
#if defined(_WIN32)
    // Windows takes LOCALAPPDATA alone; when it is missing or relative there is no folder at all.
    const FolderCase cases[] = {
        {"LOCALAPPDATA", {{"LOCALAPPDATA", "C:\\Users\\Łukasz\\AppData\\Local"}},
         "C:\\Users\\Łukasz\\AppData\\Local\\Brushwatch"},
        {"no LOCALAPPDATA", {{"LOCALAPPDATA", std::nullopt}}, std::nullopt},
        {"a relative LOCALAPPDATA", {{"LOCALAPPDATA", "AppData"}}, std::nullopt},
    };
#else
    // XDG_STATE_HOME is used only when absolute; otherwise HOME/.local/state takes over, and with
    // neither set there is no folder.
    const FolderCase cases[] = {
        {"XDG_STATE_HOME", {{"XDG_STATE_HOME", "/srv/Łukasz/state"}, {"HOME", "/home/p"}},
         "/srv/Łukasz/state/Brushwatch"},
        {"no XDG_STATE_HOME", {{"XDG_STATE_HOME", std::nullopt}, {"HOME", "/home/p"}},
         "/home/p/.local/state/Brushwatch"},
        {"a relative XDG_STATE_HOME is ignored", {{"XDG_STATE_HOME", "state"}, {"HOME", "/home/p"}},
         "/home/p/.local/state/Brushwatch"},
        {"neither", {{"XDG_STATE_HOME", std::nullopt}, {"HOME", std::nullopt}}, std::nullopt},
    };
#endif
    const GameFolder folder;  // puts XDG_STATE_HOME and LOCALAPPDATA back
    // HOME is saved here because rows overwrite or unset it.
    const std::optional<std::string> home = environmentVariable("HOME");
    // Rows share one process environment, so each row sets or unsets every variable its expected
    // folder depends on.
    for (const FolderCase& row : cases) {
        SCOPED_TRACE(row.name);
        for (const Environment& variable : row.environment) {
            if (variable.value) {
                setEnvironmentVariable(variable.name, variable.value->c_str());
            } else {
                unsetEnvironmentVariable(variable.name);
            }
        }
        const std::optional<std::filesystem::path> found = perUserFolder();
        // Both sides are optional strings, so a missing folder and a wrong one each show in the
        // failure message.
        EXPECT_EQ(found ? std::optional<std::string>(utf8Text(*found)) : std::nullopt, row.folder);
    }
    if (home) {
        setEnvironmentVariable("HOME", home->c_str());
    }
}

}  // namespace
