#include "config/ini_scan.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// What SimpleIni passes over between one thing and the next: blanks and line ends alike.
bool isIniSpace(char c) { return isIniBlank(c) || isLineEnd(c); }

bool startsComment(char c) { return c == ';' || c == '#'; }

std::string_view trimTrailingBlanks(std::string_view text) {
    while (!text.empty() && isIniBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// SimpleIni's reading, one thing at a time: a comment block, a header or an
// entry. It goes by characters, not lines, because SimpleIni does: a '[' looks
// for its name across line ends, and an unclosed header's odd section name
// runs on over the lines below it.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {
        lineStarts_.push_back(0);
        for (size_t end = lineEnd(0); end < text_.size(); end = lineEnd(lineStarts_.back())) {
            lineStarts_.push_back(afterLineEnd(end));
        }
    }

    IniScan scan() && {
        for (skipSpace(); at_ < text_.size(); skipSpace()) {
            if (startsComment(text_[at_])) {
                readComment();
            } else if (text_[at_] == '[') {
                readHeader();
            } else {
                readEntry();
            }
        }
        return std::move(scan_);
    }

private:
    // The unclosed header whose section is not named yet: SimpleIni names it
    // by the text from `start` to the first NUL it writes after, which ends
    // either the next comment block or the next entry's key.
    struct OddSection {
        size_t start;
        std::optional<std::string> name;  // set by a comment block that comes before the entry
    };

    int lineAt(size_t offset) const {
        return static_cast<int>(std::ranges::upper_bound(lineStarts_, offset) - lineStarts_.begin());
    }

    size_t lineEnd(size_t from) const { return std::min(text_.find_first_of("\r\n", from), text_.size()); }

    // "\r\n", "\n" and a lone "\r" each end one line.
    size_t afterLineEnd(size_t end) const {
        return end == text_.size() ? end : end + (text_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }

    std::string_view lineOf(size_t offset) const {
        const size_t start = lineStarts_[static_cast<size_t>(lineAt(offset) - 1)];
        return trimIniBlanks(text_.substr(start, lineEnd(start) - start));
    }

    void skipSpace() {
        while (at_ < text_.size() && isIniSpace(text_[at_])) {
            ++at_;
        }
    }

    void skip(int line, IniSkipped kind, std::string_view text) {
        scan_.skipped.push_back({line, kind, std::string(text)});
    }

    // Comment lines and the blank lines between them. SimpleIni joins them
    // into one text, one "\n" for each line end, which matters only as the
    // end of an odd section name.
    void readComment() {
        const size_t start = at_;
        const bool naming = odd_ && !odd_->name;
        std::string joined;
        for (;;) {
            const size_t end = lineEnd(at_);
            if (naming) {
                joined.append(text_.substr(at_, end - at_)).push_back('\n');
            }
            at_ = afterLineEnd(end);
            size_t next = at_;
            size_t lineEnds = 0;
            while (next < text_.size() && isIniSpace(text_[next])) {
                if (isLineEnd(text_[next])) {
                    ++lineEnds;
                    next = afterLineEnd(next);
                } else {
                    ++next;
                }
            }
            if (end == text_.size() || next == text_.size() || !startsComment(text_[next])) {
                break;
            }
            if (naming) {
                joined.append(lineEnds, '\n');
            }
            at_ = next;
        }
        if (naming) {
            joined.pop_back();
            odd_->name = std::string(text_.substr(odd_->start, start - odd_->start)) + joined;
        }
    }

    void readHeader() {
        const size_t bracket = at_++;
        skipSpace();
        const size_t nameStart = at_;
        while (at_ < text_.size() && text_[at_] != ']' && !isLineEnd(text_[at_])) {
            ++at_;
        }
        const int line = lineAt(nameStart < text_.size() ? nameStart : bracket);
        if (nameStart < text_.size() && line != lineAt(bracket)) {
            skip(lineAt(bracket), IniSkipped::NameOnNextLine, lineOf(nameStart));
        }
        const std::string_view name = trimTrailingBlanks(text_.substr(nameStart, at_ - nameStart));
        if (at_ == text_.size() || text_[at_] != ']') {
            scan_.unclosedHeaders.push_back({line, std::string(name), {}});
            odd_ = OddSection{nameStart, std::nullopt};
            return;
        }
        const size_t end = lineEnd(++at_);
        if (const std::string_view rest = trimIniBlanks(text_.substr(at_, end - at_));
            !rest.empty() && !startsComment(rest.front())) {
            skip(line, IniSkipped::TextAfterHeader, rest);
        }
        at_ = end;
        section_ = name;
        odd_.reset();
        scan_.sections.push_back({line, section_});
    }

    void readEntry() {
        const size_t keyStart = at_;
        while (at_ < text_.size() && text_[at_] != '=' && !isLineEnd(text_[at_])) {
            ++at_;
        }
        if (at_ == text_.size() || text_[at_] != '=') {
            skip(lineAt(keyStart), IniSkipped::NoEquals, trimTrailingBlanks(text_.substr(keyStart, at_ - keyStart)));
            return;
        }
        if (at_ == keyStart) {
            const size_t end = lineEnd(at_);
            skip(lineAt(keyStart), IniSkipped::EmptyKey, trimTrailingBlanks(text_.substr(at_, end - at_)));
            at_ = end;
            return;
        }
        const std::string_view key = trimTrailingBlanks(text_.substr(keyStart, at_ - keyStart));
        ++at_;
        while (at_ < text_.size() && isIniBlank(text_[at_])) {
            ++at_;
        }
        const size_t end = lineEnd(at_);
        const std::string_view value = trimTrailingBlanks(text_.substr(at_, end - at_));
        at_ = afterLineEnd(end);
        if (odd_) {
            if (!odd_->name) {
                odd_->name = std::string(text_.substr(odd_->start, keyStart + key.size() - odd_->start));
            }
            section_ = *odd_->name;
            scan_.unclosedHeaders.back().section = section_;
            odd_.reset();
        }
        scan_.entries.push_back({lineAt(keyStart), section_, std::string(key), std::string(value)});
    }

    std::string_view text_;
    std::vector<size_t> lineStarts_;  // offsets where lines start, the first at 0
    size_t at_ = 0;
    IniScan scan_;
    std::string section_;  // where entries go: "" until a header
    std::optional<OddSection> odd_;
};

}  // namespace

bool sameIniName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return lowerIniLetter(x) == lowerIniLetter(y); });
}

std::string iniNameKey(std::string_view name) {
    std::string key(name);
    std::ranges::transform(key, key.begin(), lowerIniLetter);
    return key;
}

char lowerIniLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isIniBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimIniBlanks(std::string_view text) {
    while (!text.empty() && isIniBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isIniBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

IniScan scanIni(std::string_view text) {
    // SimpleIni skips the signature before it looks for a NUL, and a NUL ends its text.
    if (text.starts_with(kUtf8Signature)) {
        text.remove_prefix(kUtf8Signature.size());
    }
    const size_t nul = text.find('\0');
    IniScan scan = Scanner(text.substr(0, nul)).scan();
    scan.hasNul = nul != std::string_view::npos;
    return scan;
}

int sectionLine(const IniScan& scan, std::string_view section) {
    const auto found = std::ranges::find_if(
        scan.sections, [section](const IniSectionLine& header) { return sameIniName(header.name, section); });
    return found == scan.sections.end() ? 0 : found->line;
}

std::vector<const IniEntryLine*> entriesOf(const IniScan& scan, std::string_view section) {
    std::vector<const IniEntryLine*> entries;
    for (const IniEntryLine& entry : scan.entries) {
        if (sameIniName(entry.section, section)) {
            entries.push_back(&entry);
        }
    }
    return entries;
}

int firstKeyLine(const IniScan& scan, std::string_view section, std::string_view key) {
    const auto found = std::ranges::find_if(scan.entries, [&](const IniEntryLine& entry) {
        return sameIniName(entry.section, section) && sameIniName(entry.key, key);
    });
    return found == scan.entries.end() ? sectionLine(scan, section) : found->line;
}
