/*
 * Parses the simulator's command line into Options, starting from defaults and applying each
 * argument in turn, and prints the usage text. Any problem is written to the given error stream
 * with a "brushwatch-sim:" prefix and makes parsing return none.
 */
#include "sim/tool/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace sim {
namespace {

// Accepts only a whole string of decimal digits. "12" gives 12, while "", "12x", "+3", "-3" and a
// number too large for int give none.
std::optional<int> count(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void printUsage(std::ostream& out) {
    out << "usage: brushwatch-sim [options]\n"
           "  --scenario FILE           play this JSON scenario (default: the built-in one)\n"
           "  --print-default-scenario  print the built-in scenario and exit\n"
           "  --print-scenario-schema   print the JSON Schema of scenarios and exit\n"
           "  --game-dir DIR            run in this game folder instead of a fresh temporary one\n"
           "  --keep-game-dir           keep the fresh temporary game folder after the run\n"
           "  --module PATH             the plug-in to load (default: the one built with this simulator)\n"
           "  --frames N                run N frames instead of the scenario's count\n"
           "  --trace                   report every frame\n"
           "  --json FILE               also write the report as JSON (- for standard output)\n"
           "  --calls FILE              write every native call of every frame, one per line, to compare runs\n"
           "  --screenshot FILE.png     where to write the screenshot (default brushwatch-sim.png)\n"
           "  --no-screenshot           write no screenshot\n"
           "  --at FRAME                the frame to picture, below the frame count (default: the scenario's\n"
           "                            choice, else the last)\n"
           "  --interactive             drive the menu from the terminal: arrows, Enter, Backspace,\n"
           "                            F9 or m for the menu, q to quit\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::ostream& errors) {
    Options options;
    options.module = BW_MODULE_PATH;
    options.screenshot = "brushwatch-sim.png";
    // These options take the next argument as their value, whatever it looks like, even one
    // starting with "--". i skips past it, so it is never parsed as an option.
    static constexpr std::array<std::string_view, 8> kWithValue{"--scenario", "--game-dir",   "--module", "--json",
                                                                 "--calls",    "--screenshot", "--frames", "--at"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool needsValue = std::ranges::find(kWithValue, arg) != kWithValue.end();
        // An option that needs a value cannot be the last argument.
        if (needsValue && i + 1 == argc) {
            errors << "brushwatch-sim: " << arg << " needs a value\n";
            return std::nullopt;
        }
        const char* value = needsValue ? argv[++i] : nullptr;
        if (arg == "--scenario") {
            options.scenario = value;
        } else if (arg == "--game-dir") {
            options.gameDir = value;
        } else if (arg == "--module") {
            options.module = value;
        } else if (arg == "--json") {
            options.json = value;
        } else if (arg == "--calls") {
            options.calls = value;
        } else if (arg == "--screenshot") {
            options.screenshot = value;
        } else if (arg == "--frames" || arg == "--at") {
            const std::optional<int> number = count(value);
            if (!number || (arg == "--frames" && *number == 0)) {
                errors << "brushwatch-sim: " << arg << " needs a frame number, not \"" << value << "\"\n";
                return std::nullopt;
            }
            (arg == "--frames" ? options.frames : options.at) = number;
        } else if (arg == "--no-screenshot") {
            // An empty screenshot path stands for no screenshot. A later --screenshot sets one
            // again, since later arguments override earlier ones.
            options.screenshot.clear();
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--interactive") {
            options.interactive = true;
        } else if (arg == "--print-default-scenario") {
            options.printDefaultScenario = true;
        } else if (arg == "--print-scenario-schema") {
            options.printScenarioSchema = true;
        } else if (arg == "--keep-game-dir") {
            options.keepGameDir = true;
        } else if (arg == "--help" || arg == "-h") {
            // --help only sets a flag and parsing goes on, so an unknown option after it still
            // fails.
            options.help = true;
        } else {
            // Any other argument, including a bare word, fails the whole parse.
            errors << "brushwatch-sim: unknown option \"" << arg << "\"\n";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace sim
