// brushwatch-sim's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace sim {

struct Options {
    std::filesystem::path scenario;  // empty: the built-in default scenario
    std::filesystem::path gameDir;   // empty: a fresh temporary folder seeded with the shipped files
    std::filesystem::path module;    // the plug-in to load
    std::optional<int> frames;       // overrides the scenario's length
    bool trace = false;
    std::filesystem::path json;        // empty: no JSON report; "-": standard output
    std::filesystem::path calls;       // empty: no record of the native calls
    std::filesystem::path screenshot;  // empty: no screenshot
    std::optional<int> at;             // the frame to picture; default the scenario's choice, else the last
    bool interactive = false;
    bool keepGameDir = false;  // keep the temporary game folder after the run
    bool printDefaultScenario = false;
    bool printScenarioSchema = false;
    bool help = false;
};

// Reads the arguments; none when they are not understood (the message goes to `errors`).
std::optional<Options> parseOptions(int argc, char** argv, std::ostream& errors);

void printUsage(std::ostream& out);

}  // namespace sim
