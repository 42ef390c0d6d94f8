// The headers that nearly every file of the build includes, compiled once per
// target kind (see cmake/compile_once.cmake) instead of once per file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <spdlog/spdlog.h>

#include "files/simple_ini.h"

// The formatting engine that every log call ends in is compiled once, in
// cmake/log_library.cpp, not again in each file that logs.
FMT_BEGIN_NAMESPACE
namespace detail {
extern template void vformat_to<char>(buffer<char>&, basic_string_view<char>, basic_format_args<buffer_context<char>>,
                                      locale_ref);
}  // namespace detail
FMT_END_NAMESPACE
