// brushwatch-check.exe: checks Brushwatch settings and language files the way
// the plug-in reads them and prints each problem with its line and a fix. See
// command_line.h for the usage and the exit codes.
//
// It takes its arguments as UTF-16 (wmain), so that a folder of any name
// works, and passes them on as UTF-8, as paths are spelt everywhere else.
// Started without arguments, as a double-click starts it, it checks the files
// beside it; when the window it runs in is its own and would close with it,
// it waits for a key first.
#include <windows.h>

#include <conio.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "checker/command_line.h"
#include "platform/narrow_path.h"

namespace {

std::filesystem::path folderOfProgram() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return std::filesystem::current_path();
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

// No other program, such as a command prompt, shares the console: it closes
// when the checker ends, before anyone could read it. Only a console can be
// waited on for a key.
bool consoleOfItsOwn() {
    DWORD processes[2];
    DWORD mode = 0;
    return GetConsoleProcessList(processes, 2) == 1 && GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

// The console shows the report's UTF-8 as such while the checker runs, and as
// the prompt had it afterwards.
class Utf8Console {
public:
    Utf8Console() : previous_(GetConsoleOutputCP()) { SetConsoleOutputCP(CP_UTF8); }
    ~Utf8Console() { SetConsoleOutputCP(previous_); }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    UINT previous_;
};

int check(const std::vector<std::string>& args) {
    try {
        return runChecker(args, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "brushwatch-check: " << error.what() << '\n';
        return kExitErrors;
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const Utf8Console console;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(narrowPath(std::filesystem::path(argv[i])));
    }
    if (args.empty()) {
        const std::filesystem::path folder = folderOfProgram();
        std::cout << "Checking the files beside brushwatch-check.exe in " << narrowPath(folder) << "\n\n";
        args = filesBesideChecker(folder);
    }
    const int exitCode = check(args);
    if (consoleOfItsOwn()) {
        std::cout << "\nPress any key to close this window." << std::flush;
        _getwch();
    }
    return exitCode;
}
