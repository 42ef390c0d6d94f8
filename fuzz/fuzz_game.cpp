/*
 * Sets up one temporary game folder per process, with host recording off and a null logger, and
 * lets each input enter it as the working directory and leave again. Every helper reaches the
 * folder through gameFolder, which builds it on first call. fuzzerDirectory must first run before
 * that build so that it captures the fuzzer's own directory. InGameFolder's member initialiser
 * ensures this in each target.
 */
#include "fuzz/fuzz_game.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "sim/sim_host.h"
#include "tests/support/game_folder.h"

namespace fuzz {
namespace {

const GameFolder& gameFolder() {
    // Destroyed at exit, which removes the folder with everything written into it.
    static const GameFolder folder = [] {
        sim::host().reset();
        // Nothing clears the call records outside frames: keep them from growing.
        sim::host().setRecording(false);
        spdlog::set_default_logger(
            std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::null_sink_mt>()));
        silenceLog();
        return GameFolder{};
    }();
    return folder;
}

// The working directory before the folder was made, which made itself the working directory.
const std::filesystem::path& fuzzerDirectory() {
    // Making the folder changes the working directory, so the previous one is saved first and
    // restored right after, leaving the fuzzer where it was until an InGameFolder enters.
    static const std::filesystem::path directory = [] {
        const std::filesystem::path previous = std::filesystem::current_path();
        gameFolder();
        std::filesystem::current_path(previous);
        return previous;
    }();
    return directory;
}

}  // namespace

// Restores the directory captured once at first use, not whatever is current when this object is
// made.
InGameFolder::InGameFolder() : previous_(fuzzerDirectory()) { std::filesystem::current_path(gameFolder().path()); }

InGameFolder::~InGameFolder() { std::filesystem::current_path(previous_); }

void writeFile(const std::filesystem::path& relative, const uint8_t* data, size_t size) {
    // The bytes are viewed as chars with their size, so an input holding NUL bytes is written
    // whole.
    writeFile(relative, std::string_view(reinterpret_cast<const char*>(data), size));
}

void writeFile(const std::filesystem::path& relative, std::string_view content) {
    gameFolder().write(relative, content);
}

void removeFile(const std::filesystem::path& relative) {
    std::error_code ignored;
    // The path is joined to the folder, not the working directory; an error such as an absent file
    // is dropped on purpose.
    std::filesystem::remove(gameFolder().path() / relative, ignored);
}

void expectDocumented(const std::runtime_error& error, std::initializer_list<std::string_view> documented) {
    const std::string_view text = error.what();
    // Any matching prefix accepts the failure; an empty list accepts none, so every failure then
    // aborts.
    for (const std::string_view prefix : documented) {
        if (text.starts_with(prefix)) {
            return;
        }
    }
    std::fprintf(stderr, "undocumented failure: %s\n", error.what());
    std::abort();
}

void silenceLog() { spdlog::set_level(spdlog::level::off); }

}  // namespace fuzz
