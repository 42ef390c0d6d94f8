// brushwatch-sim: loads Brushwatch.so the way the game loads the plug-in,
// plays a scenario (the built-in one unless --scenario names a file) in a game
// folder, and reports what the plug-in did: blips, menus, state file, log,
// and a screenshot of one frame. --interactive drives the menu from the
// terminal instead.
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/log_file.h"
#include "text/utf8.h"
#include "sim/game_settings.h"
#include "sim/default_scenario.h"
#include "sim/recorder.h"
#include "sim/report_writer.h"
#include "sim/scenario.h"
#include "sim/scenario_files.h"
#include "sim/scenario_play.h"
#include "sim/scenario_schema.h"
#include "sim/screenshot.h"
#include "sim/sim_host.h"
#include "sim/text_font.h"
#include "sim/tool/interactive.h"
#include "sim/tool/options.h"

namespace fs = std::filesystem;

namespace {

struct ModuleCloser {
    void operator()(void* module) const { dlclose(module); }
};

fs::path makeGameFolder() {
    std::string pattern = (fs::temp_directory_path() / "brushwatch-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary game folder");
    }
    const fs::path folder = pattern;
    if (fs::exists(BW_DATA_DIR)) {
        fs::copy(BW_DATA_DIR, folder / "Brushwatch", fs::copy_options::recursive);
    } else {
        std::cerr << "warning: " << BW_DATA_DIR << " is missing; the game folder has no settings\n";
    }
    return folder;
}

// The fresh game folder of one run, removed when the run ends, however it
// ends, unless the user asks to keep it.
class TemporaryGameFolder {
public:
    explicit TemporaryGameFolder(bool keep) : path_(makeGameFolder()), keep_(keep) {}
    ~TemporaryGameFolder() {
        if (keep_) {
            return;
        }
        std::error_code error;
        fs::current_path(left_, error);
        fs::remove_all(path_, error);
        if (error) {
            std::cerr << "warning: cannot remove the game folder " << path_.string() << ": " << error.message() << "\n";
        }
    }
    TemporaryGameFolder(const TemporaryGameFolder&) = delete;
    TemporaryGameFolder& operator=(const TemporaryGameFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path left_ = fs::current_path();  // where the run started, to stand in while the folder goes
    fs::path path_;
    bool keep_;
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Japanese, Korean and Chinese names need a font of their own; without one
// the screenshot shows boxes, which would look like the plug-in's fault.
void warnOfMissingGlyphs(const sim::FrameCapture& capture) {
    std::vector<std::string_view> texts;
    for (const sim::DrawCommand& command : capture.displayList) {
        if (const auto* text = std::get_if<sim::DisplayText>(&command)) {
            texts.push_back(text->text);
        }
    }
    for (const sim::MapMark& mark : capture.map) {
        texts.push_back(mark.blipName);
    }
    for (const std::string_view text : texts) {
        // The screenshot draws undecodable bytes as U+FFFD, which every font has.
        if (!sim::fontFor(withReplacementCharacters(text)).complete) {
            std::cerr << "warning: no installed font has every glyph of \"" << text
                      << "\", so the screenshot shows boxes in it. Install the Debian package fonts-wqy-zenhei "
                         "(scripts/setup.sh does).\n";
            return;
        }
    }
}

int run(const sim::Options& options) {
    // Paths on the command line are relative to where the user stands, not to the game folder.
    const fs::path scenarioFile = options.scenario.empty() ? fs::path() : fs::absolute(options.scenario);
    const fs::path jsonFile = options.json.empty() || options.json == "-" ? options.json : fs::absolute(options.json);
    const fs::path callsFile = options.calls.empty() ? fs::path() : fs::absolute(options.calls);
    const fs::path screenshotFile = options.screenshot.empty() ? fs::path() : fs::absolute(options.screenshot);
    const fs::path module = fs::absolute(options.module);
    if (!options.gameDir.empty() && !fs::is_directory(options.gameDir)) {
        std::cerr << "brushwatch-sim: the game folder " << options.gameDir << " does not exist\n";
        return 2;
    }
    std::optional<TemporaryGameFolder> temporary;
    if (options.gameDir.empty()) {
        temporary.emplace(options.keepGameDir);
    }
    const fs::path folder = temporary ? temporary->path() : fs::absolute(options.gameDir);
    fs::current_path(folder);
    std::ostream& out = options.json == "-" ? std::cerr : std::cout;
    out << "Game folder: " << folder.string()
        << (temporary && !options.keepGameDir ? " (removed after the run; --keep-game-dir keeps it)" : "") << "\n";

    const sim::ControlKeys controls = sim::readControlKeys("Brushwatch/Brushwatch.ini");
    const sim::PadControls pad = sim::readPadControls("Brushwatch/Brushwatch.ini");
    sim::Scenario scenario;
    try {
        scenario = scenarioFile.empty()
                       ? sim::parseScenario(sim::defaultScenarioJson(), "default scenario", controls, pad)
                       : sim::parseScenario(readFile(scenarioFile), scenarioFile.string(), controls, pad);
    } catch (const std::runtime_error& e) {
        std::cerr << "brushwatch-sim: " << e.what() << "\n";
        return 2;
    }
    if ((scenario.settings || scenario.state) && !temporary) {
        // The files of a real game folder are the player's own.
        std::cerr << "brushwatch-sim: the scenario sets Brushwatch.ini or the state file, which would overwrite those "
                     "in "
                  << folder.string() << "; run it without --game-dir\n";
        return 2;
    }
    sim::writeScenarioFiles(scenario, folder);
    const int frames = options.frames.value_or(scenario.frames);
    if (options.at && *options.at >= frames) {
        std::cerr << "brushwatch-sim: --at " << *options.at << " is past the last frame, " << frames - 1 << "\n";
        return 2;
    }
    const int captureFrame = options.at.value_or(scenario.screenshotFrame.value_or(frames - 1));

    sim::Host& host = sim::host();
    sim::ScenarioRunner runner(scenario, host, !options.interactive);
    sim::Recorder recorder(sim::readStateFilePath("Brushwatch/Brushwatch.ini"), chooseLogFile().file, options.trace);
    recorder.report().scenario = scenario.name;
    std::ofstream calls;
    if (!callsFile.empty()) {
        calls.open(callsFile, std::ios::binary);
        if (!calls) {
            std::cerr << "brushwatch-sim: cannot write " << callsFile.string() << "\n";
            return 2;
        }
        recorder.recordCallsTo(calls);
    }
    std::unique_ptr<void, ModuleCloser> loaded{dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL)};
    if (!loaded) {
        std::cerr << "brushwatch-sim: cannot load " << module.string() << ": " << dlerror() << "\n";
        return 2;
    }
    if (!host.hasScript()) {
        std::cerr << "brushwatch-sim: " << module.string() << " registered no script\n";
        return 2;
    }

    sim::FrameCapture capture;
    if (options.interactive) {
        // The keys of the settings now in the folder, which the scenario may have set.
        const int run = sim::runInteractive(runner, host, recorder, sim::readControlKeys("Brushwatch/Brushwatch.ini"),
                                            sim::readPadControls("Brushwatch/Brushwatch.ini"));
        capture = {run - 1, host.displayList(), sim::mapMarks(host.world)};
    } else {
        capture = sim::playScenario(runner, host, recorder, frames, captureFrame);
    }
    // The host ends the script before it unloads the module: a module kept
    // loaded by its script thread would otherwise outlive main's statics.
    host.stopScript();
    loaded.reset();
    recorder.observeFinalState();

    sim::writeTextReport(out, recorder.report());
    if (!jsonFile.empty()) {
        if (jsonFile == "-") {
            std::cout << sim::reportJson(recorder.report());
        } else {
            std::ofstream(jsonFile, std::ios::binary) << sim::reportJson(recorder.report());
            out << "JSON report: " << jsonFile.string() << "\n";
        }
    }
    if (!screenshotFile.empty() && capture.frame >= 0) {
        warnOfMissingGlyphs(capture);
        sim::writeScreenshot(capture.displayList, capture.map, screenshotFile);
        out << "Screenshot of frame " << capture.frame << ": " << screenshotFile.string() << "\n";
    }
    return recorder.report().status == sim::ScriptStatus::Failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<sim::Options> options = sim::parseOptions(argc, argv, std::cerr);
    if (!options || options->help) {
        sim::printUsage(options ? std::cout : std::cerr);
        return options ? 0 : 2;
    }
    if (options->printDefaultScenario) {
        std::cout << sim::defaultScenarioJson();
        return 0;
    }
    if (options->printScenarioSchema) {
        std::cout << sim::scenarioSchemaJson();
        return 0;
    }
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::cerr << "brushwatch-sim: " << e.what() << "\n";
        return 2;
    }
}
