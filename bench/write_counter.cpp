#include "bench/write_counter.h"

#include <filesystem>
#include <string_view>
#include <system_error>

// The linker sends the core's calls of writeFileAtomically here (--wrap), and
// the __real_ name to the function itself. The names are the Itanium-mangled
// ones of `writeFileAtomically(const std::filesystem::path&, std::string_view,
// std::filesystem::path*)`.
std::error_code realWriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                                        std::filesystem::path* retired) asm(
    "__real__Z19writeFileAtomicallyRKNSt10filesystem7__cxx114pathESt17basic_string_viewIcSt11char_traitsIcEEPS1_");
std::error_code countedWriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                                           std::filesystem::path* retired) asm(
    "__wrap__Z19writeFileAtomicallyRKNSt10filesystem7__cxx114pathESt17basic_string_viewIcSt11char_traitsIcEEPS1_");

namespace {

WriteCount& counted() {
    static WriteCount count;
    return count;
}

}  // namespace

std::error_code countedWriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                                           std::filesystem::path* retired) {
    ++counted().writes;
    counted().bytes += content.size();
    return realWriteFileAtomically(target, content, retired);
}

WriteCount writeCount() { return counted(); }
