/*
 * Runs the plug-in live from a terminal. Each pass of runInteractive prepares, runs and records
 * one frame, and redraws the text screen only when it changed. It then spends the rest of a fixed
 * frame slot collecting typed bytes into a pending buffer. nextInput peels one key at a time off
 * that buffer, and the key or controller chord bound to its control is tapped into the game, at
 * most once per frame. RawTerminal keeps the terminal raw and unechoed for the whole run and puts
 * it back when runInteractive returns.
 */
#include "sim/tool/interactive.h"

#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "sim/tool/menu_view.h"
#include "sim/tool/report_writer.h"

namespace sim {
namespace {

// About thirty frames a second. Each deadline is the previous one plus this period, so a slow
// frame shortens the next wait rather than shifting every later frame.
constexpr std::chrono::milliseconds kFramePeriod{33};
// A cell is 24 characters of row text, two for the arrow, a space, three icon marks and a space:
// 31 in all. That is why a menu with no row on a line is padded with kColumnWidth + 1 spaces.
constexpr size_t kColumnWidth = 30;  // characters per menu on screen
constexpr uint32_t kPauseKey = 0x50;  // P, which opens and closes the game's pause menu

// Raw input while it lives; the terminal as it was afterwards.
class RawTerminal {
public:
    // The settings are saved and replaced only when they can be read. With ICANON off, VMIN and
    // VTIME at 0 make read return at once with whatever bytes are waiting. The cursor is hidden
    // either way.
    RawTerminal() {
        if (tcgetattr(STDIN_FILENO, &saved_) == 0) {
            termios raw = saved_;
            // Ctrl-C arrives as a byte and quits cleanly, so the terminal is always restored.
            raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG);
            raw.c_cc[VMIN] = 0;
            raw.c_cc[VTIME] = 0;
            active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
        }
        std::cout << "\x1b[?25l" << std::flush;
    }
    // Restores the saved settings only if raw mode was actually set, and always shows the cursor
    // again.
    ~RawTerminal() {
        if (active_) {
            tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
        }
        std::cout << "\x1b[?25h" << std::flush;
    }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

enum class Input { None, Quit, Up, Down, Left, Right, Select, Cancel, Menu, Undo, Blips, Pause };

// What a key typed in the terminal stands for: a key of the game's keyboard,
// or (`pad`) a button of its controller.
struct Typed {
    Input input = Input::None;
    bool pad = false;
};

// Decodes one key from the front of `bytes`, removing what it used.
Typed nextInput(std::string& bytes) {
    // Arrow keys come in both the CSI and the application-cursor forms, and F9 is a multi-byte
    // sequence too. A lone ESC, or the start of any sequence not listed, matches nothing and is
    // dropped one byte at a time below.
    static constexpr std::pair<std::string_view, Typed> kSequences[] = {
        {"\x1b[A", {Input::Up}},     {"\x1b[B", {Input::Down}},     {"\x1b[C", {Input::Right}},
        {"\x1b[D", {Input::Left}},   {"\x1bOA", {Input::Up}},       {"\x1bOB", {Input::Down}},
        {"\x1bOC", {Input::Right}},  {"\x1bOD", {Input::Left}},     {"\x1b[20~", {Input::Menu}},
        {"\r", {Input::Select}},     {"\n", {Input::Select}},       {"\x7f", {Input::Cancel}},
        {"\x08", {Input::Cancel}},   {"m", {Input::Menu}},          {"M", {Input::Menu}},
        {"q", {Input::Quit}},        {"Q", {Input::Quit}},          {"\x03", {Input::Quit}},
        {"i", {Input::Up, true}},    {"k", {Input::Down, true}},    {"j", {Input::Left, true}},
        {"l", {Input::Right, true}}, {"a", {Input::Select, true}},  {"b", {Input::Cancel, true}},
        {"g", {Input::Menu, true}},  {"u", {Input::Undo}},         {"x", {Input::Undo, true}},
        {"o", {Input::Blips}},       {"v", {Input::Blips, true}},   {"p", {Input::Pause}},
        {"s", {Input::Pause, true}}};
    for (const auto& [sequence, typed] : kSequences) {
        if (std::string_view(bytes).starts_with(sequence)) {
            bytes.erase(0, sequence.size());
            return typed;
        }
    }
    bytes.erase(0, 1);  // a key the menu does not use
    return {};
}

const char* controlOf(Input input) {
    switch (input) {
        case Input::Up: return "UP";
        case Input::Down: return "DOWN";
        case Input::Left: return "LEFT";
        case Input::Right: return "RIGHT";
        case Input::Select: return "SELECT";
        case Input::Cancel: return "CANCEL";
        case Input::Menu: return "MENU";
        case Input::Undo: return "UNDO";
        case Input::Blips: return "BLIPS";
        default: return nullptr;
    }
}

std::string colored(Rgba8 color, std::string_view text) {
    return fmt::format("\x1b[38;2;{};{};{}m{}\x1b[0m", color.r, color.g, color.b, text);
}

// Characters on screen, counting each UTF-8 sequence once.
size_t displayWidth(std::string_view text) {
    size_t width = 0;
    for (const char c : text) {
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return width;
}

std::string rowCell(const MenuRowView& row) {
    static constexpr Rgba8 kQualityColors[] = {{230, 230, 230, 255}, {80, 165, 215, 255}, {255, 245, 145, 255}};
    std::string text = row.text;
    const size_t textWidth = kColumnWidth - 6;
    // Cuts the text to 24 characters and pads it to exactly 24, so every column lines up.
    while (displayWidth(text) > textWidth) {
        text.pop_back();
    }
    text += std::string(textWidth - displayWidth(text), ' ');
    std::string marks;
    // One character per quality: a space when the row shows no icon for it, otherwise a dot in its
    // quality colour or in the unset grey.
    for (int quality = 0; quality < 3; ++quality) {
        switch (row.icons[quality]) {
            case IconShown::None: marks += " "; break;
            case IconShown::Set: marks += colored(kQualityColors[quality], "\u25cf"); break;
            case IconShown::Unset: marks += colored(kUnsetIconColor, "\u25cf"); break;
        }
    }
    const std::string style = row.title ? "\x1b[1m" : row.selected ? "\x1b[7m" : "";
    return fmt::format("{}{}{}\x1b[0m {} ", style, text, row.opensMenu ? " >" : "  ", marks);
}

std::string screen(int frame, const Host& host, const Report& report, const std::string& message) {
    std::string out = "\x1b[H\x1b[2J";
    out += fmt::format("\x1b[1mbrushwatch-sim\x1b[0m  frame {}  ScriptMain {}\r\n", frame,
                       toString(host.scriptStatus()));
    out += "arrows move and open, Enter selects, Backspace goes back, F9 or m: menu, u: undo, o: blips, "
           "p: the game's pause menu, q quits\r\n";
    out += "controller: i j k l D-pad, a: A, b: B, g: the menu chord, x: undo, v: the blips chord, s: START\r\n\r\n";
    if (host.world.input.pauseMenuOpen()) {
        out += "(the game's pause menu is open)\r\n";
    }
    const std::vector<MenuView> menus = readMenus(host.displayList());
    // Menus are laid side by side, with row i of every menu on line i; the tallest menu sets the
    // number of lines.
    size_t rows = 0;
    for (const MenuView& menu : menus) {
        rows = std::max(rows, menu.rows.size());
    }
    for (size_t i = 0; i < rows; ++i) {
        for (const MenuView& menu : menus) {
            out += i < menu.rows.size() ? rowCell(menu.rows[i]) : std::string(kColumnWidth + 1, ' ');
        }
        out += "\r\n";
    }
    if (menus.empty()) {
        out += "(menu closed)\r\n";
    }
    const std::vector<std::string> groups = blipGroups(report.aliveAtEnd);
    out += fmt::format("\r\nBlips ({}):\r\n", report.aliveAtEnd.size());
    for (const std::string& group : groups) {
        out += "  " + group + "\r\n";
    }
    // At most the three newest log problems, newest first.
    for (auto it = report.logProblems.rbegin(); it != report.logProblems.rend() && it - report.logProblems.rbegin() < 3;
         ++it) {
        out += "log: " + it->line + "\r\n";
    }
    if (!message.empty()) {
        out += "\r\n" + message + "\r\n";
    }
    return out;
}

}  // namespace

int runInteractive(ScenarioRunner& runner, Host& host, Recorder& recorder, const ControlKeys& controls,
                   const PadControls& pad) {
    // Declared before everything else in the function, so the terminal is restored after every
    // return below.
    const RawTerminal terminal;
    std::string pending;
    bool inputOpen = true;
    std::string message;
    std::string shown;
    int frame = 0;
    for (auto next = std::chrono::steady_clock::now();; ++frame) {
        next += kFramePeriod;
        // The runner prepares the frame before the host runs it, and the recorder observes only
        // afterwards, so the screen always shows the frame just run.
        runner.prepareFrame(frame);
        const bool running = host.runFrame();
        recorder.observe(frame, host, runner.notes());
        const std::string now = screen(frame, host, recorder.report(), message);
        if (now != shown) {
            std::cout << now << std::flush;
            shown = now;
        }
        // The last frame is still shown before returning. frame + 1 is the count of frames run,
        // since frame starts at 0.
        if (!running) {
            return frame + 1;
        }
        // Wait out the frame, taking keys as they come.
        for (auto left = next - std::chrono::steady_clock::now(); left.count() > 0;
             left = next - std::chrono::steady_clock::now()) {
            if (!inputOpen) {
                std::this_thread::sleep_for(left);
                break;
            }
            // tv_sec stays 0 and the whole remaining wait goes into microseconds. select returns
            // as soon as a byte can be read.
            timeval timeout{0, static_cast<suseconds_t>(std::chrono::duration_cast<std::chrono::microseconds>(left).count())};
            fd_set read;
            FD_ZERO(&read);
            FD_SET(STDIN_FILENO, &read);
            // 0 means the slot timed out; an error also ends this frame's wait.
            if (select(STDIN_FILENO + 1, &read, nullptr, nullptr, &timeout) <= 0) {
                break;
            }
            char bytes[64];
            const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
            // read gives 0 at end of input, as when standard input is a file that has run out.
            // From then on frames only sleep out their slot.
            if (count <= 0) {
                inputOpen = false;  // the keys already typed still play
                continue;
            }
            pending.append(bytes, static_cast<size_t>(count));
        }
        // Once input has closed, the run ends as soon as every key already typed has been played,
        // one per frame.
        if (!inputOpen && pending.empty()) {
            return frame + 1;
        }
        // One key per frame: the menu acts on one control per frame, so keys
        // typed faster than the frames come wait their turn instead of merging.
        while (!pending.empty()) {
            // Keys that stand for nothing, or for a control with no binding, are consumed without
            // using up the frame, and the loop goes on to the next key. Only a key actually sent
            // ends it with break.
            const Typed typed = nextInput(pending);
            if (typed.input == Input::Quit) {
                return frame + 1;
            }
            if (typed.input == Input::Pause) {
                // The game's own pause key and button, not one of Brushwatch's controls.
                if (typed.pad) {
                    host.world.input.tap(*padButtonNamed("START"));
                } else {
                    sendKeyInput(host, KeyChord{kPauseKey}, KeyAction::Tap);
                }
                message.clear();
                break;
            }
            const char* control = controlOf(typed.input);
            if (control == nullptr) {
                continue;
            }
            if (typed.pad) {
                const auto actions = pad.find(control);
                if (actions == pad.end()) {
                    // The message stays on screen until some key is sent.
                    message = fmt::format("{} has no controller action of the game's in Brushwatch.ini", control);
                    continue;
                }
                sendPadInput(host.world.input, actions->second, KeyAction::Tap);
            } else {
                const auto binding = controls.find(control);
                if (binding == controls.end()) {
                    message = fmt::format("{} has no key in Brushwatch.ini", control);
                    continue;
                }
                sendKeyInput(host, binding->second, KeyAction::Tap);
            }
            message.clear();
            break;
        }
    }
}

}  // namespace sim
