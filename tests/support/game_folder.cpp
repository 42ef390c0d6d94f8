/*
 * Gives each test a fresh game folder and a separate user state folder, both under the system temp
 * directory with random names. The constructor makes the game folder the working directory and
 * points XDG_STATE_HOME and LOCALAPPDATA at the user folder, keeping the earlier values. The
 * destructor restores those values and the old working directory, then deletes both folders. The
 * file helpers take paths relative to the game folder.
 */
#include "tests/support/game_folder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "tests/support/test_environment.h"

namespace fs = std::filesystem;

namespace {

// A directory of our own under the system's temporary folder: the name is
// random and the creation fails when it exists, so no two tests share one.
fs::path makeUniqueDirectory() {
    // create_directory returns false when the name already exists, so a clash tries another random
    // name. After 100 clashes it throws.
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("brushwatch-test-" + std::to_string(random()));
        if (fs::create_directory(candidate)) {
            return candidate;
        }
    }
    throw std::runtime_error("cannot create a temporary game folder");
}

// Sets `name` back to `value`, or unsets it when it had none.
void restoreEnvironmentVariable(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setEnvironmentVariable(name, value->c_str());
    } else {
        unsetEnvironmentVariable(name);
    }
}

}  // namespace

// Both folders and the old values are taken before the body changes anything, so a throw here
// leaves the working directory and environment as they were.
GameFolder::GameFolder()
    : path_(makeUniqueDirectory()),
      previous_(fs::current_path()),
      userFolder_(makeUniqueDirectory()),
      previousXdgStateHome_(environmentVariable("XDG_STATE_HOME")),
      previousLocalAppData_(environmentVariable("LOCALAPPDATA")) {
    fs::current_path(path_);
    const std::string userFolder = utf8Text(userFolder_);
    setEnvironmentVariable("XDG_STATE_HOME", userFolder.c_str());
    setEnvironmentVariable("LOCALAPPDATA", userFolder.c_str());
}

GameFolder::~GameFolder() {
    // Uses the error_code overloads, so cleanup failures are ignored and the destructor does not
    // throw.
    std::error_code ignored;
    restoreEnvironmentVariable("XDG_STATE_HOME", previousXdgStateHome_);
    restoreEnvironmentVariable("LOCALAPPDATA", previousLocalAppData_);
    fs::current_path(previous_, ignored);
    for (const fs::path& folder : {path_, userFolder_}) {
        // Gives the owner full rights back, so a folder a test made unwritable can still be
        // emptied and removed.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }
}

// Creates any missing parent folders and truncates an existing file.
void GameFolder::write(const fs::path& relative, std::string_view content) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

// A missing file gives an empty string.
std::string GameFolder::read(const fs::path& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool GameFolder::exists(const fs::path& relative) const { return fs::exists(path_ / relative); }

std::vector<std::string> GameFolder::logLines() const {
    std::vector<std::string> lines;
    // The log is read from the Brushwatch folder inside the game folder.
    std::istringstream log(read("Brushwatch/log.txt"));
    for (std::string line; std::getline(log, line);) {
        // The log ends its lines with CR LF on Windows.
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Writes the settings and the English language file with CR LF line ends, in the INI layout that
// readers of these files expect.
void GameFolder::writeMinimalSettings() const {
    write("Brushwatch/Brushwatch.ini",
          "[GENERAL]\r\nlogLevel = debug\r\n\r\n[CONTROLS]\r\nMENU = 0x78\r\nSELECT = 0x0D\r\nCANCEL = 0x08\r\n"
          "UP = 0x26\r\nDOWN = 0x28\r\nLEFT = 0x25\r\nRIGHT = 0x27\r\n");
    write("Brushwatch/Langs/en.ini", "[GENERAL]\r\nLOCALE = en\r\n");
}
