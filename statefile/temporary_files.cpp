#include "statefile/temporary_files.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "statefile/state_file.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

// What a temporary name adds: "." + a 32-bit process id + "-" + the number
// below, which starts under 2^48 and keeps to 15 digits + ".tmp".
static_assert(1 + 10 + 1 + 15 + 4 <= kLongestStateSuffix);

// Counts up from a start that differs between runs, so a leftover of an
// earlier process with the same id is not met again at once.
uint64_t nextNumber() {
    static std::atomic<uint64_t> next{
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) & 0xFFFFFFFFFFFFull};
    return next.fetch_add(1, std::memory_order_relaxed);
}

using NativeView = std::basic_string_view<fs::path::value_type>;

// The number that `text` spells in decimal digits; false when it is anything else or too large.
bool parseNumber(NativeView text, uint64_t& number) {
    number = 0;
    for (const auto c : text) {
        if (c < '0' || c > '9' || number > (UINT64_MAX - 9) / 10) {
            return false;
        }
        number = number * 10 + static_cast<uint64_t>(c - '0');
    }
    return !text.empty();
}

// Whether `name` is "<base>.<pid>-<number>.tmp" or ".old".
bool isLeftover(NativeView name, NativeView base) {
    if (!name.starts_with(base) || name.size() <= base.size() + 1 || name[base.size()] != '.') {
        return false;
    }
    NativeView rest = name.substr(base.size() + 1);
    const NativeView suffix = rest.size() >= 4 ? rest.substr(rest.size() - 4) : NativeView{};
    if (suffix.size() != 4 || suffix[0] != '.' || !((suffix[1] == 't' && suffix[2] == 'm' && suffix[3] == 'p') ||
                                                     (suffix[1] == 'o' && suffix[2] == 'l' && suffix[3] == 'd'))) {
        return false;
    }
    rest.remove_suffix(4);
    const std::size_t dash = rest.find('-');
    uint64_t id = 0;
    uint64_t number = 0;
    return dash != NativeView::npos && parseNumber(rest.substr(0, dash), id) && id <= UINT32_MAX &&
           parseNumber(rest.substr(dash + 1), number);
}

}  // namespace

fs::path temporaryNameFor(const fs::path& target) {
    fs::path name = target;
    name += "." + std::to_string(currentProcessId()) + "-" + std::to_string(nextNumber()) + ".tmp";
    return name;
}

std::size_t removeLeftovers(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::path::string_type base = target.filename().native();
    std::size_t removed = 0;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (isLeftover(entry->path().filename().native(), base) && entry->is_regular_file(ignored) &&
            fs::remove(entry->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}
