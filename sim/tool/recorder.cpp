/*
 * Turns each simulated frame into a FrameRecord and keeps the running Report current after every
 * frame. The constructor takes a snapshot of the state file and of the log's size. The state file
 * is flattened into a sorted "SECTION/key" map. observe, called once per frame, compares the
 * host's blips with alive_ and records menu-path transitions. It then hands the same record to
 * observeInput, observeState and observeLog, each of which compares with what it kept from the
 * frame before. After the last frame, observeFinalState rereads the state file to take in saves
 * the plug-in finished late.
 */
#include "sim/tool/recorder.h"

#include <charconv>
#include <fstream>
#include <set>
#include <span>
#include <thread>

#include <fmt/format.h>

#include "catalogue/animal_type.h"
#include "config/silent_log.h"
#include "files/ini_file.h"
#include "sim/game_action_names.h"
#include "sim/natives.h"
#include "sim/tool/blip_quality.h"
#include "sim/tool/menu_view.h"
#include "statefile/state_file.h"

namespace sim {
namespace {

// "ANIMAL_RARITY/3717489108" reads better as "ANIMAL_RARITY/3717489108 (AT_BEAR_BLACK)".
std::string annotated(const std::string& entry) {
    // Only keys with this prefix and something after it are annotated. The rest must parse
    // completely as a decimal uint32, so "ANIMAL_RARITY/12x", a value past 4294967295 or a hash
    // nameOf does not know comes back unchanged.
    const std::string_view prefix = "ANIMAL_RARITY/";
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) {
        return entry;
    }
    uint32_t hash = 0;
    const char* first = entry.data() + prefix.size();
    const char* last = entry.data() + entry.size();
    const auto [end, error] = std::from_chars(first, last, hash);
    const char* name = error == std::errc{} && end == last ? nameOf<AnimalType>(hash) : nullptr;
    return name == nullptr ? entry : fmt::format("{} ({})", entry, name);
}

// Bit i of the native's textArgs or slotArgs marks argument i. Text arguments take calls.texts in
// order, and once those run out a text argument prints as hex. E.g. textArgs 0b10, args {5, p} and
// texts {"x"} give "frame 3: NAME 0x5 \"x\"". An unknown hash prints as 16 hex digits, with every
// argument in hex.
void writeCalls(std::ostream& out, int frame, const CallRecord& calls) {
    for (size_t call = 0; call < calls.size(); ++call) {
        const NativeHandler* native = findNative(calls.hash(call));
        out << fmt::format("frame {}: {}", frame,
                           native != nullptr ? std::string(native->name) : fmt::format("0x{:016X}", calls.hash(call)));
        const std::span<const uint64_t> args = calls.args(call);
        const std::span<const std::string> texts = calls.texts(call);
        size_t text = 0;
        for (size_t arg = 0; arg < args.size(); ++arg) {
            const uint32_t bit = 1u << arg;
            if (native != nullptr && (native->textArgs & bit) != 0 && text < texts.size()) {
                out << fmt::format(" \"{}\"", texts[text++]);
            } else if (native != nullptr && (native->slotArgs & bit) != 0) {
                out << " &slot";  // where it lies differs from run to run
            } else {
                out << fmt::format(" 0x{:X}", args[arg]);
            }
        }
        out << '\n';
    }
}

// Matched by substring, so whatever precedes the "]" does not matter; either line counts as one
// reload.
bool isReload(const std::string& line) {
    return line.find("] [info] Reloaded ") != std::string::npos ||
           line.find("] Brushwatch kept its settings: ") != std::string::npos;
}

bool isProblem(const std::string& line) {
    return line.find("] [warning] ") != std::string::npos || line.find("] [error] ") != std::string::npos ||
           line.find("] [critical] ") != std::string::npos;
}

}  // namespace

// Walks both sorted maps at once like a merge, so the result comes out in key order in linear
// time. A key only in before gets an empty after, a key only in after gets an empty before, and
// equal values are skipped. E.g. before {A=1, B=2} and after {B=3, C=4} give A 1->"", B 2->3 and C
// ""->4.
std::vector<StateChange> diffState(const std::map<std::string, std::string>& before,
                                   const std::map<std::string, std::string>& after) {
    std::vector<StateChange> changes;
    auto b = before.begin();
    auto a = after.begin();
    while (b != before.end() || a != after.end()) {
        if (a == after.end() || (b != before.end() && b->first < a->first)) {
            changes.push_back({annotated(b->first), b->second, ""});
            ++b;
        } else if (b == before.end() || a->first < b->first) {
            changes.push_back({annotated(a->first), "", a->second});
            ++a;
        } else {
            if (a->second != b->second) {
                changes.push_back({annotated(a->first), b->second, a->second});
            }
            ++a;
            ++b;
        }
    }
    return changes;
}

// Both snapshots come from the same read, so nothing counts as changed until a frame reads
// something different.
Recorder::Recorder(std::filesystem::path stateFile, std::filesystem::path logFile, bool keepFrames)
    : stateFile_(std::move(stateFile)), logFile_(std::move(logFile)), keepFrames_(keepFrames) {
    report_.stateFile = stateFile_.string();
    std::error_code ignored;
    stateSeen_ = std::filesystem::exists(stateFile_, ignored);
    baseline_ = lastState_ = readState();
    // Starting at the log's current size limits the report to lines written during the run. A
    // missing log sets the error and starts at 0, so the whole file is read once it appears.
    const std::uintmax_t logSize = std::filesystem::file_size(logFile_, ignored);
    logOffset_ = ignored ? 0 : logSize;
}

// Any status but Loaded, a missing file included, yields an empty map, which diffs as every entry
// removed.
Recorder::IniState Recorder::readState() const {
    const SilentLog quiet;
    CSimpleIniA document = makeStateDocument();
    IniState state;
    if (loadStateFile(document, stateFile_).status != IniFileStatus::Loaded) {
        return state;
    }
    CSimpleIniA::TNamesDepend sections;
    document.GetAllSections(sections);
    for (const CSimpleIniA::Entry& section : sections) {
        CSimpleIniA::TNamesDepend keys;
        document.GetAllKeys(section.pItem, keys);
        for (const CSimpleIniA::Entry& key : keys) {
            state[std::string(section.pItem) + "/" + key.pItem] = document.GetValue(section.pItem, key.pItem, "");
        }
    }
    return state;
}

// Order matters here: menuPath is filled before observeInput, which skips fired actions when no
// menu path is set. The Report totals are rewritten every frame, so the report is complete
// whenever the run stops.
void Recorder::observe(int frame, const Host& host, const std::vector<std::string>& notes) {
    if (calls_ != nullptr) {
        writeCalls(*calls_, frame, host.calls());
    }
    FrameRecord record;
    record.frame = frame;
    record.status = host.scriptStatus();
    record.notes = notes;

    // Keyed by handle, so record.alive and aliveAtEnd come out in handle order.
    std::map<int32_t, BlipSeen> now;
    for (const auto& [handle, blip] : host.world.blips()) {
        now.emplace(handle, BlipSeen{handle, blip.entity, blip.name, blipQuality(blip)});
    }
    for (const auto& [handle, blip] : now) {
        if (!alive_.contains(handle)) {
            record.created.push_back(blip);
        }
        record.alive.push_back(blip);
    }
    for (const auto& [handle, blip] : alive_) {
        if (!now.contains(handle)) {
            record.removed.push_back(blip);
        }
    }
    alive_ = std::move(now);

    record.menuPath = menuPath(readMenus(host.displayList()));
    // Only transitions are stored. A closed menu equals the empty start, so the first entry is
    // always an opening.
    const std::vector<std::string> lastPath = report_.menuChanges.empty() ? std::vector<std::string>{}
                                                                          : report_.menuChanges.back().path;
    if (record.menuPath != lastPath) {
        report_.menuChanges.push_back({frame, record.menuPath});
    }
    observeInput(frame, host.world.input, record);
    observeState(frame, record);
    observeLog(frame, record);

    report_.framesRun = frame + 1;
    report_.status = record.status;
    report_.scriptError = host.scriptError();
    report_.blipsCreated += record.created.size();
    report_.blipsRemoved += record.removed.size();
    report_.peakAlive = std::max(report_.peakAlive, record.alive.size());
    report_.aliveAtEnd = record.alive;
    // Recomputed from the baseline, so a value changed and then changed back drops out of the
    // summary but still shows in the frame records.
    report_.stateChanges = diffState(baseline_, lastState_);
    report_.stateFileExists = stateSeen_;
    if (keepFrames_) {
        report_.frames.push_back(std::move(record));
    }
}

// Returns at once if the file was already seen. It only waits, so the next observeState is what
// takes the file in as the baseline.
void Recorder::awaitFirstStateFile(std::chrono::milliseconds bound) const {
    const auto giveUpAt = std::chrono::steady_clock::now() + bound;
    std::error_code ignored;
    while (!stateSeen_ && !std::filesystem::exists(stateFile_, ignored) &&
           std::chrono::steady_clock::now() < giveUpAt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A file that never appeared leaves the report as it was. One first seen here becomes the baseline
// itself, so it shows no changes and stateBaselineFrame stays unset.
void Recorder::observeFinalState() {
    std::error_code ignored;
    if (!std::filesystem::exists(stateFile_, ignored)) {
        return;
    }
    IniState state = readState();
    if (!stateSeen_) {
        // First seen now: what it holds is the baseline, as for a frame.
        stateSeen_ = true;
        report_.stateFileExists = true;
        baseline_ = state;
    }
    lastState_ = std::move(state);
    report_.stateChanges = diffState(baseline_, lastState_);
}

// Like menu changes, pause-menu and hold-back entries are stored only when they differ from the
// last one; the start counts as closed, with nothing held back.
void Recorder::observeInput(int frame, const GameInput& input, FrameRecord& record) {
    record.pauseMenu = input.pauseMenuOpen();
    const bool pausedBefore = !report_.pauseMenuChanges.empty() && report_.pauseMenuChanges.back().open;
    if (record.pauseMenu != pausedBefore) {
        report_.pauseMenuChanges.push_back({frame, record.pauseMenu});
    }
    const HeldBack held = input.heldBack();
    record.allHeldBack = held.all;
    record.heldBack = gameActionNames(held.actions);
    const HoldBackChange last = report_.holdBackChanges.empty() ? HoldBackChange{} : report_.holdBackChanges.back();
    if (record.allHeldBack != last.all || record.heldBack != last.actions) {
        report_.holdBackChanges.push_back({frame, record.allHeldBack, record.heldBack});
    }
    // The menu is drawn in every frame it is open in, from the one a press
    // opens it in to the one a press closes it in.
    if (record.menuPath.empty()) {
        return;
    }
    // Disabled actions are skipped. With everything held back, an action that still fires goes to
    // kept, otherwise to fired, so one frame fills only one of the two.
    std::set<uint32_t> fired;
    std::set<uint32_t> kept;
    for (const uint32_t action : input.fired()) {
        if (!input.disabled(action)) {
            // Under a hold-back of everything, an action that still fires is one the plug-in kept.
            (held.all ? kept : fired).insert(action);
        }
    }
    record.firedWhileMenuOpen = gameActionNames(fired);
    record.keptWhileMenuOpen = gameActionNames(kept);
    if (!fired.empty()) {
        report_.firedWhileMenuOpen.push_back({frame, record.firedWhileMenuOpen});
    }
    if (!kept.empty()) {
        report_.keptWhileMenuOpen.push_back({frame, record.keptWhileMenuOpen});
    }
}

// On its first appearance the file sets the baseline and the entry count rather than listing each
// entry as a change. After that, each frame lists only the differences from the frame before, so a
// file that disappears shows every entry removed.
void Recorder::observeState(int frame, FrameRecord& record) {
    IniState state = readState();
    std::error_code ignored;
    if (!stateSeen_ && std::filesystem::exists(stateFile_, ignored)) {
        // The plug-in's first write of the whole tree is the baseline, not a change.
        stateSeen_ = true;
        report_.stateBaselineFrame = frame;
        record.stateWritten = state.size();
        baseline_ = state;
    } else {
        record.stateChanges = diffState(lastState_, state);
    }
    lastState_ = std::move(state);
}

void Recorder::observeLog(int frame, FrameRecord& record) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(logFile_, error);
    if (error) {
        return;
    }
    // A size below the offset means the file started over, and the held partial line is dropped
    // with it; an unreadable size leaves everything for the next frame.
    if (size < logOffset_) {
        // The log rotated: the current file starts afresh.
        logOffset_ = 0;
        partialLogLine_.clear();
    }
    std::ifstream in(logFile_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(logOffset_));
    std::string added(static_cast<size_t>(size - logOffset_), '\0');
    in.read(added.data(), static_cast<std::streamsize>(added.size()));
    // The offset advances only by the bytes actually read, so the rest is read next time.
    added.resize(static_cast<size_t>(in.gcount()));
    logOffset_ += added.size();
    // A line still waiting for its newline is held in partialLogLine_ and counted in the frame
    // where it ends. E.g. held "[a] [war" plus added "ning] x\n[b" yield the line "[a] [warning]
    // x" and hold "[b".
    std::string text = partialLogLine_ + added;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        // Dropping the carriage return of CRLF lines makes the substring checks and the stored
        // lines the same for either line ending.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        ++report_.logLines;
        if (isReload(line)) {
            report_.reloads.push_back({frame, line});
        }
        if (isProblem(line)) {
            record.logProblems.push_back(line);
            report_.logProblems.push_back({frame, std::move(line)});
        }
    }
    partialLogLine_ = text.substr(start);
}

}  // namespace sim
