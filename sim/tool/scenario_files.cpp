/*
 * Writes a scenario's settings text and state text into a run's game folder, each only when the
 * scenario sets it. The state file's place is read from the settings file after that file has been
 * written.
 */
#include "sim/tool/scenario_files.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "sim/tool/game_settings.h"

namespace fs = std::filesystem;

namespace sim {
namespace {

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    // A failed open or write leaves the stream failed, so the flush reports it here.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

void writeScenarioFiles(const Scenario& scenario, const fs::path& gameFolder) {
    const fs::path settings = gameFolder / "Brushwatch" / "Brushwatch.ini";
    if (scenario.settings) {
        writeText(settings, *scenario.settings);
    }
    if (scenario.state) {
        const fs::path folder = gameFolder.lexically_normal();
        const fs::path state = (folder / readStateFilePath(settings)).lexically_normal();
        // An absolute stateFilePath or one that climbs with ".." gives a relative path that is
        // either empty (on another root) or begins with "..".
        const fs::path inside = state.lexically_relative(folder);
        if (inside.empty() || *inside.begin() == "..") {
            throw std::runtime_error("the scenario's state file would go to " + state.string() +
                                     ", outside the game folder: the settings' stateFilePath must stay inside it");
        }
        writeText(state, *scenario.state);
    }
}

}  // namespace sim
