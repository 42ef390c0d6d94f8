// brushwatch-wine-host: loads the test host's ScriptHookRDR2.dll and then
// Brushwatch.asi the way the game does, runs frames of a one-deer world with
// the script on a real fiber, presses keys, unloads the plug-in, and checks
// what it did. Runs under Wine with the game folder as working directory.
//
// usage: brushwatch-wine-host HOST_DLL PLUGIN EXPECTED_STATE_FILE [QUIT]
// Prints one PASS or FAIL line per check; exits 0 only when all pass.
//
// QUIT ends the run right after a save instead, as the game may:
//   quit-at-once            returns from main at once after Enter, the plug-in still loaded;
//   free-without-unwinding  drops the script's fiber, as a host may, and unloads the plug-in.
// Either must end the process soon, without a crash.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "windows/test_host/test_host_api.h"

namespace {

constexpr uint32_t kDeerModel = 0xE18F4BED;  // AT_DEER, tracked at quality 2 by default
constexpr uint32_t kF9 = 0x78;               // opens the menu in the shipped settings
constexpr uint32_t kEnter = 0x0D;            // selects: rotates the row's filter
constexpr const char* kStateFile = "Brushwatch/state.ini";
constexpr const char* kLogFile = "Brushwatch/log.txt";

int failures = 0;

void check(bool passed, const std::string& name, const std::string& detail = {}) {
    if (passed) {
        std::printf("PASS %s\n", name.c_str());
    } else {
        ++failures;
        std::printf("FAIL %s%s%s\n", name.c_str(), detail.empty() ? "" : ": ", detail.c_str());
    }
    std::fflush(stdout);
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// A tap: down before the frame, up after it, as a quick key press arrives.
void tapKey(const wtest::TestHostApi& host, uint32_t key) {
    host.sendKey(key, true);
    host.runFrame();
    host.sendKey(key, false);
}

bool eventIs(const wtest::TestHostApi& host, int index, std::string_view operation, const void* subject) {
    return index < host.eventCount() && host.eventOperation(index) == operation && host.eventSubject(index) == subject;
}

void checkStartUp(const wtest::TestHostApi& host, const std::filesystem::path& expectedStateFile, int32_t deer,
                  int32_t human) {
    check(host.runFrame(), "the script runs its first frame on the fiber", host.scriptError());

    const std::optional<std::string> log = readFile(kLogFile);
    static const std::regex firstLogLine(
        R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\] \[info\] Brushwatch starting - log initialized)");
    check(log && std::regex_match(firstLine(*log), firstLogLine), "the log's first line",
          log ? firstLine(*log) : "no Brushwatch/log.txt");

    const std::optional<std::string> expected = readFile(expectedStateFile);
    const std::optional<std::string> state = readFile(kStateFile);
    check(expected && state && *state == *expected, "the state file from scratch matches the Linux plug-in's",
          !expected ? "no reference state file" : !state ? "no Brushwatch/state.ini" : "contents differ");

    check(host.pedHasBlip(deer), "a quality-2 deer gets a blip");
    check(!host.pedHasBlip(human) && host.blipCount() == 1, "nothing else gets a blip",
          std::to_string(host.blipCount()) + " blips");
}

void checkMenu(const wtest::TestHostApi& host) {
    tapKey(host, kF9);
    const std::optional<std::string> log = readFile(kLogFile);
    check(log && log->find("] [info] Menu Opened") != std::string::npos, "F9 opens the menu");
    check(host.drewText("BRUSHWATCH"), "the open menu shows its title");

    tapKey(host, kEnter);
    host.runFrame();
}

// Ends the run right after a save the way `quit` says; false for an unknown way.
bool quitAfterSave(const wtest::TestHostApi& host, HMODULE pluginModule, std::wstring_view quit) {
    host.runFrame();
    tapKey(host, kF9);
    const std::optional<std::string> before = readFile(kStateFile);
    tapKey(host, kEnter);
    if (quit == L"quit-at-once") {
        return true;
    }
    if (quit != L"free-without-unwinding") {
        return false;
    }
    host.dropScript();
    FreeLibrary(pluginModule);
    const std::optional<std::string> after = readFile(kStateFile);
    check(before && after && *before != *after, "the save of the last press is in the file after the unload");
    return true;
}

int run(const wchar_t* hostDll, const wchar_t* plugin, const std::filesystem::path& expectedStateFile,
        std::wstring_view quit) {
    HMODULE hostModule = LoadLibraryW(hostDll);
    check(hostModule != nullptr, "the test host DLL loads", std::to_string(GetLastError()));
    if (hostModule == nullptr) {
        return 1;
    }
    // Through void (*)() first: GetProcAddress knows no signatures.
    auto getApi = reinterpret_cast<GetTestHostApi>(
        reinterpret_cast<void (*)()>(GetProcAddress(hostModule, BW_TEST_HOST_API_NAME)));
    if (getApi == nullptr) {
        check(false, "the test host DLL has its test interface");
        return 1;
    }
    const wtest::TestHostApi& host = *getApi();
    const int32_t deer = host.addPed(kDeerModel, 2, false);
    const int32_t human = host.addPed(0, 0, true);

    HMODULE pluginModule = LoadLibraryW(plugin);
    check(pluginModule != nullptr, "Brushwatch.asi loads against the host's decorated names",
          std::to_string(GetLastError()));
    if (pluginModule == nullptr) {
        return 1;
    }
    const void* handler = host.eventCount() > 1 ? host.eventSubject(1) : nullptr;
    check(host.eventCount() == 2 && eventIs(host, 0, "scriptRegister", pluginModule) &&
              eventIs(host, 1, "keyboardHandlerRegister", handler) && handler != nullptr,
          "loading registers the script with the module handle, then the keyboard handler");

    if (!quit.empty()) {
        check(quitAfterSave(host, pluginModule, quit), "a known way to quit");
        return failures == 0 ? 0 : 1;
    }
    checkStartUp(host, expectedStateFile, deer, human);
    // Saved soon after its frame by the writer's thread, and at the latest when the plug-in stops.
    const std::optional<std::string> before = readFile(kStateFile);
    checkMenu(host);
    check(std::string_view(host.scriptStatus()) == "running", "the script is still running before unload",
          std::string(host.scriptStatus()) + " " + host.scriptError());

    FreeLibrary(pluginModule);
    check(host.eventCount() == 4 && eventIs(host, 2, "scriptUnregister", pluginModule) &&
              eventIs(host, 3, "keyboardHandlerUnregister", handler),
          "unloading unregisters the script, then the same keyboard handler");
    check(std::string_view(host.scriptStatus()) == "stopped by the host", "the host's stop ends the script",
          host.scriptStatus());
    const std::optional<std::string> after = readFile(kStateFile);
    check(before && after && *before != *after, "Enter rotates a row and the state file is rewritten");
    return failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: brushwatch-wine-host HOST_DLL PLUGIN EXPECTED_STATE_FILE [QUIT]\n");
        return 2;
    }
    return run(argv[1], argv[2], argv[3], argc == 5 ? argv[4] : L"");
}
