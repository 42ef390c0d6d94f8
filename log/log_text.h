// User text as the log shows it: values from the settings, language and state
// files, and paths, cut to a bounded length, so that no single line can
// outgrow the log's 3 MiB rotation or hold the frame while it is formatted.
//
// Every log line that carries such text passes it through here; the log's own
// fixed texts are never cut.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <fmt/format.h>

// Most bytes of one piece of user text a log line carries: any path a player
// can configure fits, in any script.
inline constexpr std::size_t kLogTextLimit = 1024;

// User text for a log line's arguments. It is cut only when the line is
// written, so a line below the log level costs nothing; it refers to the
// caller's text, which must outlive the log call.
struct LogText {
    std::string_view text;
};

// `text` as a log argument: itself when it fits in kLogTextLimit bytes,
// otherwise its first and its last bytes, about half the limit each, around a
// marker that says how many bytes were cut, never splitting a UTF-8 character.
inline LogText cutForLog(std::string_view text) { return {text}; }

// The path as UTF-8 text, cut like cutForLog.
std::string pathForLog(const std::filesystem::path& path);

// The parts of `text` that a cut keeps.
struct KeptText {
    std::string_view head;
    std::size_t cut;  // bytes left out between head and tail; 0 when nothing was cut
    std::string_view tail;
};
KeptText keptForLog(std::string_view text);

template <>
struct fmt::formatter<LogText> : fmt::formatter<std::string_view> {
    auto format(const LogText& shown, fmt::format_context& context) const {
        const KeptText kept = keptForLog(shown.text);
        if (kept.cut == 0) {
            return fmt::formatter<std::string_view>::format(kept.head, context);
        }
        return fmt::format_to(context.out(), "{}[... {} bytes cut ...]{}", kept.head, kept.cut, kept.tail);
    }
};
