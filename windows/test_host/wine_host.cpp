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
//   free-without-unwinding  drops the script's fiber, as a host may, and unloads the plug-in;
//   stop-then-unload        stops the script, which unwinds, and unloads the plug-in;
//   unload-at-once          unloads the plug-in with its script registered;
//   free-while-saving       drops the script and unloads the plug-in while another copy of
//                           the game holds the state file's lock, so that the save waits in
//                           the writer's thread;
//   unload-while-saving     unloads the plug-in with its script registered, likewise.
// or, instead of the usual run, editor-saves: saves the settings file the ways
// editors save, from a thread of its own while the frames run, and checks that
// the plug-in reads each save once and whole.
// Each must end the process soon, without a crash. A save under way keeps the
// plug-in loaded until it is done: then it goes, and the save is in the file.
// The time each ending took is printed.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sim/editor_save.h"
#include "windows/test_host/test_host_api.h"

namespace {

constexpr uint32_t kDeerModel = 0xE18F4BED;  // AT_DEER, tracked at quality 2 by default
constexpr uint32_t kF9 = 0x78;               // opens the menu in the shipped settings
constexpr uint32_t kEnter = 0x0D;            // selects: rotates the row's filter
constexpr const char* kStateFile = "Brushwatch/state.ini";
constexpr const char* kLockFile = "Brushwatch/state.ini.lock";
constexpr const char* kLogFile = "Brushwatch/log.txt";
constexpr const char* kSettingsFile = "Brushwatch/Brushwatch.ini";
// How long the host waits for what the plug-in's writer does on its own thread.
constexpr std::chrono::seconds kWriterBound{10};
// How long the host waits for the plug-in to read a save: two looks a second apart, and slack.
constexpr std::chrono::seconds kReloadBound{5};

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

// Whether `done` holds within `bound`, looking every 10 ms.
bool within(std::chrono::milliseconds bound, const std::function<bool()>& done) {
    const auto giveUpAt = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Whether the state file holds something other than `before`.
bool stateChangedFrom(const std::optional<std::string>& before) {
    const std::optional<std::string> now = readFile(kStateFile);
    return now && now != before;
}

// Whether the plug-in's module is still mapped into the process.
bool pluginLoaded(const std::wstring& plugin) {
    return GetModuleHandleW(std::filesystem::path(plugin).filename().c_str()) != nullptr;
}

// The lock another copy of the game would hold on the state file.
class OtherCopysLock {
public:
    OtherCopysLock()
        : file_(CreateFileW(std::filesystem::path(kLockFile).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OtherCopysLock() { release(); }
    OtherCopysLock(const OtherCopysLock&) = delete;
    OtherCopysLock& operator=(const OtherCopysLock&) = delete;

    // Takes the lock unless the plug-in holds it; whether it is held now.
    bool take() {
        OVERLAPPED whole{};
        held_ = held_ || (file_ != INVALID_HANDLE_VALUE &&
                          LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                                     MAXDWORD, &whole) != 0);
        return held_;
    }
    void release() {
        if (file_ != INVALID_HANDLE_VALUE) {
            CloseHandle(file_);
            file_ = INVALID_HANDLE_VALUE;
            held_ = false;
        }
    }

private:
    HANDLE file_;
    bool held_ = false;
};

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

// A temporary file that a killed session of this game left, named with this
// process's id, as Wine and Proton give the game the same id in every session.
std::filesystem::path plantLeftover() {
    std::filesystem::path leftover = kStateFile;
    leftover += "." + std::to_string(GetCurrentProcessId()) + "-1.tmp";
    std::ofstream(leftover, std::ios::binary) << "[CATEGORY_RARITY]\r\nCA_BIRD";
    return leftover;
}

void checkStartUp(const wtest::TestHostApi& host, const std::filesystem::path& expectedStateFile, int32_t deer,
                  int32_t human, const std::filesystem::path& leftover) {
    check(host.runFrame(), "the script runs its first frame on the fiber", host.scriptError());
    // The start hands its save to the writer's thread, which saves soon after.
    within(kWriterBound, [] { return readFile(kStateFile).has_value(); });
    check(within(kWriterBound, [&leftover] { return !std::filesystem::exists(leftover); }),
          "a leftover named with the game's own process id is removed at the start", leftover.string());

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

// Unloads the plug-in while its writer waits for another copy's lock: the
// pool keeps the module loaded until the writer's save is done.
void unloadWhileSaving(const wtest::TestHostApi& host, HMODULE pluginModule, const std::wstring& plugin,
                       bool dropScript) {
    OtherCopysLock otherCopy;
    // The plug-in lets go of it a moment after its last save.
    check(within(kWriterBound, [&otherCopy] { return otherCopy.take(); }), "another copy's lock is held");
    const std::optional<std::string> before = readFile(kStateFile);
    tapKey(host, kEnter);
    if (dropScript) {
        host.dropScript();
    }
    FreeLibrary(pluginModule);
    check(pluginLoaded(plugin), "the plug-in stays loaded while its save waits for the lock");
    check(!stateChangedFrom(before), "the save waits for the other copy");
    otherCopy.release();
    check(within(kWriterBound, [&plugin] { return !pluginLoaded(plugin); }),
          "the plug-in is unloaded once its save is done");
    check(stateChangedFrom(before), "the save of the last press is in the file after the unload");
    check(host.eventCount() == 4, "the unload unregistered the plug-in", std::to_string(host.eventCount()));
}

// Ends the run right after a save the way `quit` says; false for an unknown way.
bool quitAfterSave(const wtest::TestHostApi& host, HMODULE pluginModule, const std::wstring& plugin,
                   std::wstring_view quit) {
    host.runFrame();
    // The start-up's save is done before the other copy comes.
    within(kWriterBound, [] { return readFile(kStateFile).has_value(); });
    tapKey(host, kF9);
    if (quit == L"free-while-saving" || quit == L"unload-while-saving") {
        unloadWhileSaving(host, pluginModule, plugin, quit == L"free-while-saving");
        return true;
    }
    const std::optional<std::string> before = readFile(kStateFile);
    tapKey(host, kEnter);
    if (quit == L"quit-at-once") {
        return true;
    }
    const auto began = std::chrono::steady_clock::now();
    if (quit == L"free-without-unwinding") {
        host.dropScript();
    } else if (quit == L"stop-then-unload") {
        host.stopScript();
    } else if (quit != L"unload-at-once") {
        return false;
    }
    FreeLibrary(pluginModule);
    std::printf("TIME the ending took %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - began)
                                           .count()));
    check(within(kWriterBound, [&plugin] { return !pluginLoaded(plugin); }), "the plug-in is unloaded");
    check(stateChangedFrom(before), "the save of the last press is in the file after the unload");
    check(host.eventCount() == 4, "the unload unregistered the plug-in", std::to_string(host.eventCount()));
    return true;
}

// The table of editors' saves: each way an editor saves (sim/editor_save.h)
// with 0, 10 and 600 ms between its steps, done by a thread of its own while
// the frames run on the script's fiber, as a player's editor saves while the
// game runs. Each save binds MENU to another key and is shorter than the file
// before it, so that a reading of a save in progress shows in its size.
constexpr uint32_t kF10 = 0x79;

// The settings file whose MENU key is `menuKey`, `padding` bytes of comment longer than the shortest.
std::string settingsText(const std::string& shipped, uint32_t menuKey, size_t padding) {
    std::string text = shipped;
    const std::string shippedMenu = "\nMENU=0x78";  // the line, not a comment that names it
    text.replace(text.find(shippedMenu), shippedMenu.size(), menuKey == kF9 ? "\nMENU=0x78" : "\nMENU=0x79");
    return text + "; " + std::string(padding, '-') + "\r\n";
}

// The settings sizes of the readings the log records from `offset` on; a
// reading refused counts as 0 bytes.
std::vector<size_t> readingsSince(size_t offset) {
    static const std::regex reloaded(R"(\] Reloaded Brushwatch/Brushwatch\.ini \((\d+) bytes\))");
    std::vector<size_t> sizes;
    const std::string log = readFile(kLogFile).value_or("");
    if (offset >= log.size()) {
        return sizes;
    }
    std::istringstream lines(log.substr(offset));
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, reloaded)) {
            sizes.push_back(std::stoul(match[1]));
        } else if (line.find("Brushwatch kept its settings") != std::string::npos) {
            sizes.push_back(0);
        }
    }
    return sizes;
}

void runFramesFor(const wtest::TestHostApi& host, std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        host.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool opensTheMenu(const wtest::TestHostApi& host, uint32_t key) {
    tapKey(host, key);
    const bool open = host.drewText("BRUSHWATCH");
    if (open) {
        tapKey(host, key);
    }
    return open;
}

void checkEditorSaves(const wtest::TestHostApi& host, const std::string& shipped, size_t saves) {
    size_t save = 0;
    for (const sim::SavePattern pattern : sim::allSavePatterns()) {
        for (const int between : {0, 10, 600}) {
            ++save;
            const uint32_t menuKey = save % 2 == 1 ? kF10 : kF9;
            const std::string text = settingsText(shipped, menuKey, (saves - save) * 16);
            const size_t logOffset = readFile(kLogFile).value_or("").size();
            std::thread editor([&text, pattern, between] {
                for (const auto& step : sim::saveSteps(kSettingsFile, text, pattern)) {
                    step();
                    std::this_thread::sleep_for(std::chrono::milliseconds(between));
                }
            });
            const auto began = std::chrono::steady_clock::now();
            // The frames run while the editor saves, then until its save is read, and a second more.
            runFramesFor(host, std::chrono::milliseconds(3 * between));
            editor.join();
            within(kReloadBound, [&] {
                host.runFrame();
                return !readingsSince(logOffset).empty();
            });
            runFramesFor(host, std::chrono::milliseconds(1200));
            const std::vector<size_t> readings = readingsSince(logOffset);
            const auto halfRead = std::ranges::count_if(readings, [&text](size_t size) { return size != text.size(); });
            const bool applied = !readings.empty() && readings.back() == text.size() && opensTheMenu(host, menuKey) &&
                                 !opensTheMenu(host, menuKey == kF9 ? kF10 : kF9);
            const std::string cell =
                std::string(sim::nameOf(pattern)) + ", " + std::to_string(between) + " ms between steps";
            std::printf("TABLE %-20s %4d ms: %lld readings, %lld half-read, final content applied: %s, %lld ms\n",
                        std::string(sim::nameOf(pattern)).c_str(), between,
                        static_cast<long long>(readings.size()), static_cast<long long>(halfRead),
                        applied ? "yes" : "no",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   std::chrono::steady_clock::now() - began)
                                                   .count()));
            check(halfRead == 0, cell + ": no reading of a save in progress");
            check(applied, cell + ": the saved file applies");
        }
    }
}

int run(const wchar_t* hostDll, const std::wstring& plugin, const std::filesystem::path& expectedStateFile,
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

    const std::filesystem::path leftover = plantLeftover();
    HMODULE pluginModule = LoadLibraryW(plugin.c_str());
    check(pluginModule != nullptr, "Brushwatch.asi loads against the host's decorated names",
          std::to_string(GetLastError()));
    if (pluginModule == nullptr) {
        return 1;
    }
    const void* handler = host.eventCount() > 1 ? host.eventSubject(1) : nullptr;
    check(host.eventCount() == 2 && eventIs(host, 0, "scriptRegister", pluginModule) &&
              eventIs(host, 1, "keyboardHandlerRegister", handler) && handler != nullptr,
          "loading registers the script with the module handle, then the keyboard handler");

    if (quit == L"editor-saves") {
        const std::string shipped = readFile(kSettingsFile).value_or("");
        const size_t saves = sim::allSavePatterns().size() * 3;
        // The start reads the longest text; every save after it is shorter.
        std::ofstream(kSettingsFile, std::ios::binary | std::ios::trunc) << settingsText(shipped, kF9, saves * 16);
        check(host.runFrame(), "the script runs its first frame on the fiber", host.scriptError());
        checkEditorSaves(host, shipped, saves);
        return failures == 0 ? 0 : 1;
    }
    if (!quit.empty()) {
        check(quitAfterSave(host, pluginModule, plugin, quit), "a known way to quit");
        return failures == 0 ? 0 : 1;
    }
    checkStartUp(host, expectedStateFile, deer, human, leftover);
    // Saved soon after its frame by the writer's thread, and at the latest when the plug-in stops.
    const std::optional<std::string> before = readFile(kStateFile);
    checkMenu(host);
    check(std::string_view(host.scriptStatus()) == "running", "the script is still running before unload",
          std::string(host.scriptStatus()) + " " + host.scriptError());
    check(within(kWriterBound, [&before] { return stateChangedFrom(before); }),
          "Enter rotates a row and the state file is rewritten");
    // The writer's thread returns from the save in far less: an unload while
    // it runs would wait for it (the free-while-saving and unload-while-saving runs).
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    FreeLibrary(pluginModule);
    check(!pluginLoaded(plugin), "unloading unloads the plug-in");
    check(host.eventCount() == 4 && eventIs(host, 2, "scriptUnregister", pluginModule) &&
              eventIs(host, 3, "keyboardHandlerUnregister", handler),
          "unloading unregisters the script, then the same keyboard handler");
    check(std::string_view(host.scriptStatus()) == "stopped by the host", "the host's stop ends the script",
          host.scriptStatus());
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
