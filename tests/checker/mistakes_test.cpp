// Every mistake of tests/checker/mistakes.txt made in the shipped files of a game
// folder: the checker prints the line the table gives, and the plug-in, started
// in that folder, logs the table's line and logs no warning or error twice.
//
// With BW_MISTAKES_TABLE set to a file name, the lines found are written there
// as a Markdown table: mistake | checker | log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/version.h"
#include "checker/command_line.h"
#include "config/language_file.h"
#include "tests/support/simulated_game.h"
#include "tests/support/text_encodings.h"

namespace fs = std::filesystem;

namespace {

struct Edit {
    std::string file;  // for a move or a copy, the file or folder moved or copied
    std::optional<std::string> replace;
    std::string with;
    std::string saveAs;  // empty: UTF-8
    std::optional<std::string> to;  // a move or a copy: where `file` goes
    bool copy = false;
};

struct Mistake {
    std::string name;
    std::vector<Edit> edits;
    std::optional<std::string> check;
    std::string checker;  // "none" when only the log sees it
    std::string log;      // "none" when only the checker sees it
};

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::vector<Mistake> readMistakes() {
    const fs::path table = fs::path(BW_SOURCE_DIR) / "tests" / "checker" / "mistakes.txt";
    std::ifstream in(table, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << table.string();
    std::vector<Mistake> mistakes;
    std::optional<Mistake> current;
    const auto finish = [&] {
        if (current) {
            mistakes.push_back(std::move(*current));
            current.reset();
        }
    };
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        if (line.empty()) {
            finish();
            continue;
        }
        if (line.starts_with('#')) {
            continue;
        }
        const size_t colon = line.find(": ");
        const std::string field = line.substr(0, colon);
        const std::string value = colon == std::string::npos ? "" : line.substr(colon + 2);
        if (field == "mistake") {
            finish();
            current = Mistake{value, {}, std::nullopt, "", ""};
        } else if (!current) {
            ADD_FAILURE() << "a field before the first mistake: " << line;
        } else if (field == "file") {
            current->edits.push_back({value, std::nullopt, "", "", std::nullopt});
        } else if (field == "move" || field == "copy") {
            current->edits.push_back({value, std::nullopt, "", "", std::nullopt, field == "copy"});
        } else if (field == "to" && !current->edits.empty()) {
            current->edits.back().to = value;
        } else if (field == "replace" && !current->edits.empty()) {
            current->edits.back().replace = value;
        } else if (field == "with" && !current->edits.empty()) {
            current->edits.back().with = value;
        } else if (field == "save as" && !current->edits.empty()) {
            current->edits.back().saveAs = value;
        } else if (field == "check") {
            current->check = value;
        } else if (field == "checker") {
            current->checker = value;
        } else if (field == "log") {
            current->log = value;
        } else {
            ADD_FAILURE() << "an unknown field in " << current->name << ": " << line;
        }
    }
    finish();
    return mistakes;
}

std::string savedAs(const std::string& text, const std::string& encoding) {
    if (encoding == "utf-16le") {
        return savedAsUtf16(text, Utf16Order::LittleEndian);
    }
    if (encoding == "utf-16be") {
        return savedAsUtf16(text, Utf16Order::BigEndian);
    }
    if (encoding == "latin-1") {
        return savedAsLatin1(text);
    }
    EXPECT_TRUE(encoding.empty()) << "unknown encoding " << encoding;
    return text;
}

// Moves or copies `edit.file` in `folder` to `edit.to`, which may lie inside it.
void moveOrCopy(const GameFolder& folder, const Edit& edit) {
    const fs::path from = folder.path() / edit.file;
    const fs::path to = folder.path() / *edit.to;
    const fs::path aside = folder.path() / "moved aside";
    if (edit.copy) {
        fs::copy(from, aside, fs::copy_options::recursive);
    } else {
        fs::rename(from, aside);
    }
    fs::create_directories(to.parent_path());
    fs::rename(aside, to);
}

// Makes the edit in `folder`; the line where its `with` starts (1 for a whole
// new text), 0 for an edit of the encoding alone, a move or a copy.
int makeEdit(const GameFolder& folder, const Edit& edit) {
    if (edit.to) {
        moveOrCopy(folder, edit);
        return 0;
    }
    if (!edit.replace && !edit.with.empty()) {
        folder.write(edit.file, savedAs(replaceAll(edit.with, "\\n", "\r\n"), edit.saveAs));
        return 1;
    }
    std::string text = folder.read(edit.file);
    int line = 0;
    if (edit.replace) {
        const std::string lineEnd = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
        const std::string replaced = replaceAll(*edit.replace, "\\n", lineEnd);
        const size_t at = text.find(replaced);
        EXPECT_NE(at, std::string::npos) << edit.file << " has no " << *edit.replace;
        if (at != std::string::npos) {
            line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
            text.replace(at, replaced.size(), replaceAll(edit.with, "\\n", lineEnd));
        }
    }
    folder.write(edit.file, savedAs(text, edit.saveAs));
    return line;
}

// The game language that chooses the language file `file` (Brushwatch/Langs/<code>.ini), or English.
int32_t gameLanguageFor(const fs::path& file) {
    for (int32_t language = 0; language <= kLastGameLanguage; ++language) {
        if (file.parent_path().filename() == "Langs" && file.stem() == languageCode(language)) {
            return language;
        }
    }
    return 0;
}

std::vector<std::string> splitBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// The log's lines without their time stamps, with '/' for '\', which joins
// the folders of a path on Windows.
std::vector<std::string> logMessages(const GameFolder& folder) {
    std::vector<std::string> messages;
    for (const std::string& line : folder.logLines()) {
        messages.push_back(replaceAll(line.substr(std::min(line.find("] ") + 2, line.size())), "\\", "/"));
    }
    return messages;
}

// The first line of `found` that is `expected`, "(not found)" when there is none.
std::string lineOf(const std::vector<std::string>& found, const std::string& expected) {
    return std::ranges::find(found, expected) != found.end() ? expected : "(not found)";
}

TEST(Mistakes, EachGetsItsLineInTheCheckerAndInTheLog) {
    const std::vector<Mistake> mistakes = readMistakes();
    ASSERT_FALSE(mistakes.empty());
    std::ostringstream table;
    table << "| mistake | checker | log |\n|---|---|---|\n";
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.name);
        SimulatedGame game;
        fs::copy(fs::path(BW_DATA_DIR), game.folder().path() / "Brushwatch", fs::copy_options::recursive);
        int line = 0;
        const auto withVersion = [](const std::string& text) { return replaceAll(text, "{version}", brushwatchVersion()); };
        for (Edit edit : mistake.edits) {
            edit.file = withVersion(edit.file);
            edit.to = edit.to ? std::optional(withVersion(*edit.to)) : std::nullopt;
            line = makeEdit(game.folder(), edit);
            game.world().gameLanguage = std::max(game.world().gameLanguage, gameLanguageFor(edit.file));
        }
        const auto expand = [&](const std::string& text) {
            return withVersion(replaceAll(text, "{line}", std::to_string(line)));
        };

        std::string checked = "-";
        if (mistake.checker != "none") {
            std::ostringstream out;
            std::ostringstream err;
            const std::vector<std::string> args =
                splitBlanks(expand(mistake.check.value_or(mistake.edits.empty() ? "" : mistake.edits.back().file)));
            runChecker(args, out, err);
            const std::vector<std::string> printed = lines(replaceAll(out.str() + err.str(), "\\", "/"));
            checked = lineOf(printed, expand(mistake.checker));
            EXPECT_EQ(checked, expand(mistake.checker)) << out.str() << err.str();
        }

        ASSERT_TRUE(game.runFrames(2));
        const std::vector<std::string> log = logMessages(game.folder());
        std::string logged = "-";
        if (mistake.log != "none") {
            logged = lineOf(log, expand(mistake.log));
            EXPECT_EQ(logged, expand(mistake.log));
        }
        std::map<std::string, int> problems;
        for (const std::string& message : log) {
            if (message.starts_with("[warning]") || message.starts_with("[error]")) {
                EXPECT_EQ(++problems[message], 1) << "logged twice: " << message;
            }
        }
        table << "| " << mistake.name << " | " << checked << " | " << logged << " |\n";
    }
    if (const char* report = std::getenv("BW_MISTAKES_TABLE")) {
        std::ofstream(report, std::ios::binary) << table.str();
    }
}

}  // namespace
