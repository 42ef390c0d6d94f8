/*
 * Renders a Report in two forms: text for people and a JSON document for tools. The text form
 * prints one block per kept frame, then the summary in a fixed order. It leaves out the
 * pause-menu, hold-back, kept-action and reload sections when they are empty. The JSON form always
 * carries every key, with empty arrays instead. Small formatters such as qualityLabel, joined and
 * blipGroups are shared, so every text section labels blips, paths and lists the same way.
 */
#include "sim/tool/report_writer.h"

#include <map>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace sim {
namespace {

using nlohmann::json;

// Any negative quality, such as the -1 of a blip without a modifier, prints as "q?"; 2 prints as
// "q2".
std::string qualityLabel(int quality) { return quality < 0 ? "q?" : fmt::format("q{}", quality); }

// The separator goes only between parts: {"Rabbit", "Deer"} with ", " gives "Rabbit, Deer", and no
// parts give an empty string.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        text += text.empty() ? part : fmt::format("{}{}", separator, part);
    }
    return text;
}

// An empty path is how a closed menu is stored, so it prints "closed"; {"Main", "Settings"} prints
// "Main > Settings".
std::string pathText(const std::vector<std::string>& path) {
    return path.empty() ? "closed" : joined(path, " > ");
}

// Handles and peds print with a 0x prefix, as in "blip 0x1a Rabbit q2 on ped 0x5".
std::string blipText(const BlipSeen& blip) {
    return fmt::format("blip {:#x} {} {} on ped {:#x}", blip.handle, blip.name, qualityLabel(blip.quality), blip.ped);
}

// With all set, the actions are the exceptions, so an empty list means every action. Without it,
// they are the held-back ones, so an empty list means nothing.
std::string heldBackText(bool all, const std::vector<std::string>& actions) {
    if (all) {
        return actions.empty() ? std::string("every action") : "every action but " + joined(actions, ", ");
    }
    return actions.empty() ? std::string("nothing") : joined(actions, ", ");
}

void writeActionsFired(std::ostream& out, std::string_view title, const std::vector<ActionsFired>& frames) {
    // An empty list still prints its title, followed by ": none", rather than being left out.
    out << title << (frames.empty() ? ": none\n" : ":\n");
    for (const ActionsFired& fired : frames) {
        out << fmt::format("  frame {:>5}: {}\n", fired.frame, joined(fired.actions, ", "));
    }
}

json actionsFiredJson(const std::vector<ActionsFired>& frames) {
    json list = json::array();
    for (const ActionsFired& fired : frames) {
        list.push_back({{"frame", fired.frame}, {"actions", fired.actions}});
    }
    return list;
}

// An empty before or after marks an absent entry, as diffState fills them. So "S/k: (none) -> 3"
// is an addition and "S/k: 3 -> (removed)" is a removal.
std::string changeText(const StateChange& change) {
    return fmt::format("{}: {} -> {}", change.entry, change.before.empty() ? "(none)" : change.before,
                       change.after.empty() ? "(removed)" : change.after);
}

// The header line carries the frame number right-aligned to five places, the status, the blip
// count and groups, and the menu path. Indented lines follow only for what is non-empty, in this
// order: notes, created, removed, state, log, fired and kept.
void writeFrame(std::ostream& out, const FrameRecord& frame) {
    const std::vector<std::string> groups = blipGroups(frame.alive);
    out << fmt::format("[{:>5}] {}, {} blips{}{}; menu {}{}\n", frame.frame, toString(frame.status),
                       frame.alive.size(), groups.empty() ? "" : ": ", joined(groups, ", "), pathText(frame.menuPath),
                       frame.pauseMenu ? "; the game's pause menu is open" : "");
    for (const std::string& note : frame.notes) {
        out << "        note: " << note << "\n";
    }
    for (const BlipSeen& blip : frame.created) {
        out << "        + " << blipText(blip) << "\n";
    }
    for (const BlipSeen& blip : frame.removed) {
        out << "        - " << blipText(blip) << "\n";
    }
    if (frame.stateWritten > 0) {
        out << fmt::format("        state file written: {} entries\n", frame.stateWritten);
    }
    for (const StateChange& change : frame.stateChanges) {
        out << "        state: " << changeText(change) << "\n";
    }
    for (const std::string& line : frame.logProblems) {
        out << "        log: " << line << "\n";
    }
    if (!frame.firedWhileMenuOpen.empty()) {
        out << "        the game acted on: " << joined(frame.firedWhileMenuOpen, ", ") << "\n";
    }
    if (!frame.keptWhileMenuOpen.empty()) {
        out << "        kept for the game: " << joined(frame.keptWhileMenuOpen, ", ") << "\n";
    }
}

json blipJson(const BlipSeen& blip) {
    return {{"handle", blip.handle}, {"ped", blip.ped}, {"name", blip.name}, {"quality", blip.quality}};
}

json blipsJson(const std::vector<BlipSeen>& blips) {
    json list = json::array();
    for (const BlipSeen& blip : blips) {
        list.push_back(blipJson(blip));
    }
    return list;
}

json changesJson(const std::vector<StateChange>& changes) {
    json list = json::array();
    for (const StateChange& change : changes) {
        list.push_back({{"entry", change.entry}, {"before", change.before}, {"after", change.after}});
    }
    return list;
}

}  // namespace

// Counting in a map keyed by (name, quality) orders the groups by name, then by quality, and a
// count of one gets no suffix. E.g. two Rabbit q2 blips and a Deer without a modifier give "Deer
// q?" and "Rabbit q2 x2".
std::vector<std::string> blipGroups(const std::vector<BlipSeen>& blips) {
    std::map<std::pair<std::string, int>, size_t> counts;
    for (const BlipSeen& blip : blips) {
        ++counts[{blip.name, blip.quality}];
    }
    std::vector<std::string> groups;
    for (const auto& [key, count] : counts) {
        groups.push_back(fmt::format("{} {}{}", key.first, qualityLabel(key.second),
                                     count > 1 ? fmt::format(" x{}", count) : ""));
    }
    return groups;
}

void writeTextReport(std::ostream& out, const Report& report) {
    // Frame blocks come first, so with a trace the summary ends the output.
    for (const FrameRecord& frame : report.frames) {
        writeFrame(out, frame);
    }
    out << fmt::format("Scenario: {}\n", report.scenario.empty() ? "(unnamed)" : report.scenario);
    out << fmt::format("Frames run: {}\n", report.framesRun);
    out << fmt::format("ScriptMain: {}{}\n", toString(report.status),
                       report.scriptError.empty() ? "" : ": " + report.scriptError);
    out << fmt::format("Blips: {} created, {} removed, {} alive at the end (at most {} at once)\n",
                       report.blipsCreated, report.blipsRemoved, report.aliveAtEnd.size(), report.peakAlive);
    for (const std::string& group : blipGroups(report.aliveAtEnd)) {
        out << "  " << group << "\n";
    }
    out << "Menu:" << (report.menuChanges.empty() ? " never opened\n" : "\n");
    for (const MenuChange& change : report.menuChanges) {
        out << fmt::format("  frame {:>5}: {}\n", change.frame, pathText(change.path));
    }
    if (!report.pauseMenuChanges.empty()) {
        out << "The game's pause menu:\n";
    }
    for (const PauseMenuChange& change : report.pauseMenuChanges) {
        out << fmt::format("  frame {:>5}: {}\n", change.frame, change.open ? "open" : "closed");
    }
    if (!report.holdBackChanges.empty()) {
        out << "Held back from the game:\n";
    }
    for (const HoldBackChange& change : report.holdBackChanges) {
        out << fmt::format("  frame {:>5}: {}\n", change.frame, heldBackText(change.all, change.actions));
    }
    if (!report.menuChanges.empty()) {  // the first change opens the menu
        // Whenever the menu opened at all, this prints, even as "none"; the kept section below is
        // left out when empty.
        writeActionsFired(out, "Game actions fired while the menu was open", report.firedWhileMenuOpen);
    }
    if (!report.keptWhileMenuOpen.empty()) {
        writeActionsFired(out, "Kept actions fired while the menu was open", report.keptWhileMenuOpen);
    }
    // A file never seen prints "never written". Otherwise the line names the change count and the
    // baseline: the frame that first wrote the file, or the start when no frame did. E.g. "State
    // file s.ini: 1 entry changed since it was written in frame 4".
    if (!report.stateFileExists) {
        out << fmt::format("State file {}: never written\n", report.stateFile);
    } else {
        out << fmt::format("State file {}: {} {} changed since {}\n", report.stateFile, report.stateChanges.size(),
                           report.stateChanges.size() == 1 ? "entry" : "entries",
                           report.stateBaselineFrame ? fmt::format("it was written in frame {}",
                                                                   *report.stateBaselineFrame)
                                                     : std::string("the start"));
        for (const StateChange& change : report.stateChanges) {
            out << "  " << changeText(change) << "\n";
        }
    }
    if (!report.reloads.empty()) {
        out << fmt::format("Settings read again: {} {}\n", report.reloads.size(),
                           report.reloads.size() == 1 ? "time" : "times");
        for (const LogProblem& reload : report.reloads) {
            out << fmt::format("  frame {:>5}: {}\n", reload.frame, reload.line);
        }
    }
    // Counts every line read during the run, while only warning, error and critical lines are
    // listed below.
    out << fmt::format("Log: {} lines, {} warnings or errors\n", report.logLines, report.logProblems.size());
    for (const LogProblem& problem : report.logProblems) {
        out << fmt::format("  frame {:>5}: {}\n", problem.frame, problem.line);
    }
}

std::string reportJson(const Report& report) {
    // Each list starts as json::array(), so an empty one is still written as [].
    json menu = json::array();
    for (const MenuChange& change : report.menuChanges) {
        menu.push_back({{"frame", change.frame}, {"path", change.path}});
    }
    json heldBack = json::array();
    for (const HoldBackChange& change : report.holdBackChanges) {
        heldBack.push_back({{"frame", change.frame}, {"all", change.all}, {"actions", change.actions}});
    }
    json pauseMenu = json::array();
    for (const PauseMenuChange& change : report.pauseMenuChanges) {
        pauseMenu.push_back({{"frame", change.frame}, {"open", change.open}});
    }
    json problems = json::array();
    for (const LogProblem& problem : report.logProblems) {
        problems.push_back({{"frame", problem.frame}, {"line", problem.line}});
    }
    json reloads = json::array();
    for (const LogProblem& reload : report.reloads) {
        reloads.push_back({{"frame", reload.frame}, {"line", reload.line}});
    }
    // Each frame's fields mirror FrameRecord, with heldBack nested as an object of all and
    // actions; the array stays empty unless the report kept frames.
    json frames = json::array();
    for (const FrameRecord& frame : report.frames) {
        frames.push_back({{"frame", frame.frame},
                          {"scriptMain", toString(frame.status)},
                          {"alive", blipsJson(frame.alive)},
                          {"created", blipsJson(frame.created)},
                          {"removed", blipsJson(frame.removed)},
                          {"menuPath", frame.menuPath},
                          {"pauseMenu", frame.pauseMenu},
                          {"heldBack", {{"all", frame.allHeldBack}, {"actions", frame.heldBack}}},
                          {"firedWhileMenuOpen", frame.firedWhileMenuOpen},
                          {"keptWhileMenuOpen", frame.keptWhileMenuOpen},
                          {"stateWritten", frame.stateWritten},
                          {"stateChanges", changesJson(frame.stateChanges)},
                          {"logProblems", frame.logProblems},
                          {"notes", frame.notes}});
    }
    // An unset baseline frame is written as null. dump indents by two spaces and leaves non-ASCII
    // text unescaped. The replace handler stops invalid UTF-8 from making dump throw, as
    // nlohmann::json does by default.
    const json document{
        {"scenario", report.scenario},
        {"framesRun", report.framesRun},
        {"scriptMain", {{"status", toString(report.status)}, {"error", report.scriptError}}},
        {"blips",
         {{"created", report.blipsCreated},
          {"removed", report.blipsRemoved},
          {"peakAlive", report.peakAlive},
          {"aliveAtEnd", blipsJson(report.aliveAtEnd)}}},
        {"menu", menu},
        {"pauseMenu", pauseMenu},
        {"heldBack", heldBack},
        {"firedWhileMenuOpen", actionsFiredJson(report.firedWhileMenuOpen)},
        {"keptWhileMenuOpen", actionsFiredJson(report.keptWhileMenuOpen)},
        {"stateFile",
         {{"path", report.stateFile},
          {"exists", report.stateFileExists},
          {"baselineFrame", report.stateBaselineFrame ? json(*report.stateBaselineFrame) : json(nullptr)},
          {"changes", changesJson(report.stateChanges)}}},
        {"log", {{"lines", report.logLines}, {"problems", problems}, {"reloads", reloads}}},
        {"frames", frames},
    };
    // Names from a language file that is not UTF-8 show U+FFFD, as on the screenshot.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace sim
