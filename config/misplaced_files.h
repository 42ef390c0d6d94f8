// Where Brushwatch's files end up by mistake: its folder one folder too deep
// (inside another Brushwatch folder, or inside the folder that the release zip
// was extracted into), and a file that Notepad saved with ".txt" added to its
// name, which Windows Explorer does not show.
//
// The settings reader logs what it finds about the settings file; the checker
// reports it for the files it checks. Both give the fixes here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Whether `file` stands in a Brushwatch folder one folder too deep: the
// folder above that one is named after Brushwatch ("Brushwatch", or
// "Brushwatch-0.1.0" where the zip was extracted into a folder of its own, a
// version after the name), so it is not the game folder.
bool standsTooDeep(const std::filesystem::path& file);

// Where the settings are when `settingsFile` (Brushwatch/Brushwatch.ini in the
// game folder) is not there: the same file one folder too deep, in a folder of
// the game folder named after Brushwatch. None when there is no such file.
std::optional<std::filesystem::path> settingsTooDeep(const std::filesystem::path& settingsFile);

// The file beside `file` whose name is its name with ".txt" added, when there is one.
std::optional<std::filesystem::path> textFileTwin(const std::filesystem::path& file);

// The name Brushwatch reads for `file` when its name ends in ".ini.txt"
// ("Brushwatch.ini" for "Brushwatch.ini.txt"); none for any other name.
std::optional<std::filesystem::path> nameWithoutTextExtension(const std::filesystem::path& file);

// The fix for a Brushwatch folder one folder too deep.
std::string moveUpFix();
// The fix for `twin`, a file whose name ends in ".ini.txt".
std::string renameFix(const std::filesystem::path& twin);
