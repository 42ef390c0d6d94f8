#include "bench/write_counter.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

#include "statefile/durable_replace.h"

// The linker sends the core's calls of replaceDurably here (--wrap), and the
// __real_ name to the function itself. The names are the Itanium-mangled ones
// of `replaceDurably(const std::filesystem::path&, std::string_view, const std::function<bool()>&)`.
std::error_code realReplaceDurably(const std::filesystem::path& target, std::string_view content,
                                   const std::function<bool()>& mayReplace) asm(
    "__real__Z14replaceDurablyRKNSt10filesystem7__cxx114pathESt17basic_string_viewIcSt11char_traitsIcEERKSt8functionIFbvEE");
std::error_code countedReplaceDurably(const std::filesystem::path& target, std::string_view content,
                                      const std::function<bool()>& mayReplace) asm(
    "__wrap__Z14replaceDurablyRKNSt10filesystem7__cxx114pathESt17basic_string_viewIcSt11char_traitsIcEERKSt8functionIFbvEE");

namespace {

WriteCount& counted() {
    static WriteCount count;
    return count;
}

}  // namespace

// Runs on the state writer's thread; the benchmark reads the count once the saves are done.
std::error_code countedReplaceDurably(const std::filesystem::path& target, std::string_view content,
                                      const std::function<bool()>& mayReplace) {
    ++counted().writes;
    counted().bytes += content.size();
    return realReplaceDurably(target, content, mayReplace);
}

WriteCount writeCount() { return counted(); }
