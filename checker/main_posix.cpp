// brushwatch-check on Linux: checks Brushwatch settings and language files
// the way the plug-in reads them and prints each problem with its line and a
// fix. See command_line.h for the usage and the exit codes.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "checker/command_line.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return runChecker(args, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "brushwatch-check: " << error.what() << '\n';
        return kExitErrors;
    }
}
