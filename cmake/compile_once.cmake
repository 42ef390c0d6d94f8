# What every file would otherwise compile again: the headers nearly all of
# them include, and the logging libraries.
#
# Precompiled headers: cmake/precompiled.h is compiled once for the core and
# reused by every target whose files are built with the same options; the
# tests add GoogleTest to theirs.

# SimpleIni's implementation is compiled from its header, which must come
# first with the implementation switched on, so that file goes without.
set_source_files_properties(files/simple_ini.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)

# spdlog and fmt, compiled once (cmake/log_library.cpp): every other file sees
# their declarations only. The core holds the objects, and so does anything
# else that logs or formats without the core. Both stay private to the plug-in.
function(bw_add_log_library)
    add_library(brushwatch_log_library OBJECT ${CMAKE_SOURCE_DIR}/cmake/log_library.cpp)
    target_link_libraries(brushwatch_log_library PRIVATE brushwatch_third_party)
endfunction()

# Compiles cmake/precompiled.h, and the further headers given, for `target`.
function(bw_precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/precompiled.h ${ARGN})
endfunction()

# Has each target use the precompiled headers of brushwatch_core, or of the
# target named after FROM.
function(bw_reuse_precompiled_headers)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "FROM" "")
    if(NOT arg_FROM)
        set(arg_FROM brushwatch_core)
    endif()
    foreach(target IN LISTS arg_UNPARSED_ARGUMENTS)
        target_precompile_headers(${target} REUSE_FROM ${arg_FROM})
    endforeach()
endfunction()
