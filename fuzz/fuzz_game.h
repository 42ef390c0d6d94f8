// The game folder every fuzz target works in: one temporary folder per process,
// made the working directory, with a logger that writes nothing.
//
// Fuzz targets run thousands of inputs in one process, so the folder is made
// once and removed at exit; each input rewrites only the files it is about.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace fuzz {

// Settings that pick the shipped-style language file and log nothing.
inline constexpr std::string_view kQuietSettings =
    "[GENERAL]\r\nlogLevel = off\r\n\r\n[CONTROLS]\r\nMENU = 0x78\r\n";
// The smallest language file: a locale and no names.
inline constexpr std::string_view kMinimalLanguage = "[GENERAL]\r\nLOCALE = en\r\n";

inline constexpr const char* kSettingsFile = "Brushwatch/Brushwatch.ini";
inline constexpr const char* kLanguageFile = "Brushwatch/Langs/en.ini";
inline constexpr const char* kStateFile = "Brushwatch/state.ini";

// Makes the game folder the working directory for one input and gives the
// fuzzer its own back afterwards, where its corpus paths may be relative.
// Creates the folder and silences the log on first use.
class InGameFolder {
public:
    InGameFolder();
    ~InGameFolder();
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;

private:
    std::filesystem::path previous_;
};
// Writes `size` bytes to `relative` inside the game folder, replacing the file.
void writeFile(const std::filesystem::path& relative, const uint8_t* data, size_t size);
void writeFile(const std::filesystem::path& relative, std::string_view content);
// Removes `relative` from the game folder, if it is there.
void removeFile(const std::filesystem::path& relative);
// Aborts, so that the fuzzer reports the input, unless `error`'s text starts
// with one of `documented`: those failures are what the input rightly earns.
void expectDocumented(const std::runtime_error& error, std::initializer_list<std::string_view> documented);
// Turns the log off again after a settings file chose a level of its own.
void silenceLog();

}  // namespace fuzz
