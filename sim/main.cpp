// brushwatch-sim: loads Brushwatch.so the way the game loads the plug-in, runs
// frames of a small simulated world in a game folder, and reports what
// happened.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "sim/sim_host.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    int frames = 300;
    fs::path gameDir;  // empty: a fresh temporary folder seeded with the shipped files
    fs::path module = BW_MODULE_PATH;
};

void printUsage(std::ostream& out) {
    out << "usage: brushwatch-sim [--frames N] [--game-dir DIR] [--module PATH]\n"
           "  --frames N       frames to run (default 300)\n"
           "  --game-dir DIR   run in this game folder instead of a fresh temporary one\n"
           "  --module PATH    the plug-in to load (default: the one built with this simulator)\n";
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else if (arg == "--game-dir" && hasValue) {
            options.gameDir = argv[++i];
        } else if (arg == "--module" && hasValue) {
            options.module = argv[++i];
        } else {
            return false;
        }
    }
    return options.frames >= 0;
}

fs::path makeGameFolder() {
    std::string pattern = (fs::temp_directory_path() / "brushwatch-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary game folder");
    }
    const fs::path folder = pattern;
    if (fs::exists(BW_DATA_DIR)) {
        fs::copy(BW_DATA_DIR, folder / "Brushwatch", fs::copy_options::recursive);
    }
    return folder;
}

// A clearing by a river: a few animals and a hunter.
void populateWorld(sim::World& world) {
    world.addPed({.model = 0xE18F4BED, .quality = 2, .position = {10.0f, 20.0f, 100.0f}});  // deer
    world.addPed({.model = 0xDD9461D4, .quality = 1, .position = {-40.0f, 5.0f, 102.0f}});  // black bear
    world.addPed({.model = 0xA52E7BFB, .quality = 0, .position = {3.0f, -8.0f, 99.0f}});    // rabbit
    world.addPed({.model = 0x0, .human = true, .position = {0.0f, 0.0f, 100.0f}});          // a hunter
}

void printLogTail(const fs::path& log, size_t count) {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::cout << "Last lines of " << log.string() << ":\n";
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
        std::cout << "  " << lines[i] << "\n";
    }
}

struct ModuleCloser {
    void operator()(void* module) const { dlclose(module); }
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        printUsage(std::cerr);
        return 2;
    }
    const fs::path folder = options.gameDir.empty() ? makeGameFolder() : fs::absolute(options.gameDir);
    fs::current_path(folder);
    std::cout << "Game folder: " << folder.string() << "\n";

    sim::Host& host = sim::host();
    populateWorld(host.world);
    std::unique_ptr<void, ModuleCloser> module{dlopen(options.module.c_str(), RTLD_NOW | RTLD_LOCAL)};
    if (!module) {
        std::cerr << "cannot load " << options.module.string() << ": " << dlerror() << "\n";
        return 2;
    }
    if (!host.hasScript()) {
        std::cerr << options.module.string() << " registered no script\n";
        return 2;
    }

    int frames = 0;
    while (frames < options.frames && host.runFrame()) {
        ++frames;
    }
    const sim::ScriptStatus status = host.scriptStatus();
    std::cout << "Frames run: " << frames << "\n";
    std::cout << "ScriptMain: " << sim::toString(status);
    if (status == sim::ScriptStatus::Failed) {
        std::cout << ": " << host.scriptError();
    }
    std::cout << "\nBlips on the map: " << host.world.blips().size() << "\n";
    module.reset();
    printLogTail(folder / "Brushwatch/log.txt", 20);
    return status == sim::ScriptStatus::Failed ? 1 : 0;
}
