// A game folder of its own for one test: a fresh temporary directory that is
// the working directory while the test runs, as the game's folder is for the
// plug-in. A second one stands for the user's own folder (XDG_STATE_HOME,
// LOCALAPPDATA), so that no test writes to the real one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The plug-in's files in a game folder, as the shipped settings name them.
inline constexpr const char* kSettingsFile = "Brushwatch/Brushwatch.ini";
inline constexpr const char* kStateFile = "Brushwatch/state.ini";
inline constexpr const char* kEnglishFile = "Brushwatch/Langs/en.ini";
// The key they open the menu with.
inline constexpr uint32_t kF9 = 0x78;

class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Where the plug-in keeps its files when the game folder cannot take them:
    // Brushwatch in the user's folder.
    std::filesystem::path userFiles() const { return userFolder_ / "Brushwatch"; }
    // Writes `content` to `relative`, creating directories as needed.
    void write(const std::filesystem::path& relative, std::string_view content) const;
    std::string read(const std::filesystem::path& relative) const;
    bool exists(const std::filesystem::path& relative) const;
    // The lines of Brushwatch/log.txt.
    std::vector<std::string> logLines() const;

    // Minimal settings (debug log, F9 opens the menu, arrows and Enter/Backspace)
    // and an English language file without names.
    void writeMinimalSettings() const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    std::filesystem::path userFolder_;
    std::optional<std::string> previousXdgStateHome_;
    std::optional<std::string> previousLocalAppData_;
};
