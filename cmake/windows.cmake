# Brushwatch.asi: the plug-in as the game loads it, a 64-bit Windows DLL
# cross-compiled with MinGW-w64 (see cmake/mingw-w64-x86_64.cmake). Included by
# the root CMakeLists.txt instead of the Linux build.
enable_language(RC)

# The core's platform files for Windows instead of the POSIX ones.
file(GLOB BW_WINDOWS_PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*_windows.cpp)
list(FILTER BW_CORE_SOURCES EXCLUDE REGEX "_posix\\.cpp$")

# spdlog, fmt and SimpleIni from a copy of just Debian's headers: the build
# host's include directory must never reach the cross compiler. spdlog and fmt
# are compiled once, in cmake/log_library.cpp, as on Linux.
set(BW_STAGED_INCLUDE ${CMAKE_BINARY_DIR}/staged-include)
foreach(header IN ITEMS spdlog fmt SimpleIni.h)
    if(NOT EXISTS /usr/include/${header})
        message(FATAL_ERROR "/usr/include/${header} is missing: run scripts/setup.sh")
    endif()
    file(COPY /usr/include/${header} DESTINATION ${BW_STAGED_INCLUDE})
endforeach()

add_library(brushwatch_third_party INTERFACE)
target_include_directories(brushwatch_third_party SYSTEM INTERFACE ${BW_STAGED_INCLUDE})
# Debian's spdlog is set up for an external fmt. The log's path goes to the
# system in UTF-16, as every other path does: the user's own folder, where the
# log goes when the game folder cannot be written, may hold any character.
target_compile_definitions(brushwatch_third_party INTERFACE SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL
    SPDLOG_WCHAR_FILENAMES NOMINMAX WIN32_LEAN_AND_MEAN)

bw_add_log_library()
add_library(brushwatch_core STATIC ${BW_CORE_SOURCES} ${BW_WINDOWS_PLATFORM_SOURCES}
    $<TARGET_OBJECTS:brushwatch_log_library>)
target_include_directories(brushwatch_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(brushwatch_core PUBLIC brushwatch_third_party brushwatch_game_controls)
bw_precompile_headers(brushwatch_core)
# One object a file: the checker takes only the files it needs from the core,
# and a batch would bring it files that call the game.
set_target_properties(brushwatch_core PROPERTIES UNITY_BUILD OFF)
add_library(brushwatch_file_access OBJECT files/file_layer.cpp)
target_link_libraries(brushwatch_file_access PUBLIC brushwatch_core)
bw_reuse_precompiled_headers(brushwatch_file_access)

# The import library of the real host, from our own .def of its decorated names.
set(BW_HOST_IMPORT_LIB ${CMAKE_BINARY_DIR}/libScriptHookRDR2.a)
add_custom_command(OUTPUT ${BW_HOST_IMPORT_LIB}
    COMMAND ${CMAKE_DLLTOOL} --machine i386:x86-64 --input-def ${CMAKE_SOURCE_DIR}/windows/ScriptHookRDR2.def
            --output-lib ${BW_HOST_IMPORT_LIB}
    DEPENDS ${CMAKE_SOURCE_DIR}/windows/ScriptHookRDR2.def
    COMMENT "Making the ScriptHookRDR2 import library")
add_custom_target(brushwatch_host_import DEPENDS ${BW_HOST_IMPORT_LIB})

# The version resources go through windres directly: the project-wide compiler
# warnings options would otherwise reach them too. Each file's resource is the
# object made from `rc` into `object`.
function(bw_version_resource rc object)
    add_custom_command(OUTPUT ${object}
        COMMAND ${CMAKE_RC_COMPILER} -O coff -DBW_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
                -DBW_VERSION_MINOR=${PROJECT_VERSION_MINOR} -DBW_VERSION_PATCH=${PROJECT_VERSION_PATCH}
                -I ${CMAKE_SOURCE_DIR}/windows ${CMAKE_SOURCE_DIR}/windows/${rc} ${object}
        DEPENDS ${CMAKE_SOURCE_DIR}/windows/${rc} ${CMAKE_SOURCE_DIR}/windows/version.rc
        COMMENT "Compiling the version resource ${rc}")
endfunction()
set(BW_VERSION_OBJECT ${CMAKE_BINARY_DIR}/version.rc.obj)
bw_version_resource(version.rc ${BW_VERSION_OBJECT})

add_library(Brushwatch MODULE windows/dllmain.cpp ${BW_VERSION_OBJECT})
set_target_properties(Brushwatch PROPERTIES PREFIX "" SUFFIX ".asi")
add_dependencies(Brushwatch brushwatch_host_import)
target_link_libraries(Brushwatch PRIVATE brushwatch_core brushwatch_file_access ${BW_HOST_IMPORT_LIB})
# Static runtime, so the game folder needs no MinGW DLL; no exports of our own,
# the host finds the plug-in through its registration on attach.
target_link_options(Brushwatch PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--exclude-all-symbols
    $<$<CONFIG:Release,MinSizeRel>:-s>)
bw_reuse_precompiled_headers(Brushwatch)

add_subdirectory(checker)

# The release zip: the plug-in, and the shipped Brushwatch folder with the
# checker, a short README and the changelog in it.
install(TARGETS Brushwatch LIBRARY DESTINATION . RUNTIME DESTINATION .)
install(TARGETS brushwatch-check RUNTIME DESTINATION Brushwatch)

# Players open the text files in Windows editors, so they ship with CR LF line
# ends whatever the checkout has; the plug-in reads either. README.txt gets
# the version, and the CHANGELOG the .txt that opens it in an editor. Editing
# one of them configures the build again.
set(BW_ZIP_TEXT ${CMAKE_BINARY_DIR}/zip-text)
function(bw_stage_crlf source destination)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    if(ARGN STREQUAL "WITH_VERSION")
        string(CONFIGURE "${text}" text @ONLY)
    endif()
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${destination} "${text}")
endfunction()
file(REMOVE_RECURSE ${BW_ZIP_TEXT})
file(GLOB_RECURSE BW_SHIPPED_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data
    ${CMAKE_SOURCE_DIR}/data/Brushwatch/*.ini)
# The state file is the plug-in's to write, never shipped.
list(FILTER BW_SHIPPED_FILES EXCLUDE REGEX "(^|/)state\\.ini$")
foreach(file IN LISTS BW_SHIPPED_FILES)
    bw_stage_crlf(${CMAKE_SOURCE_DIR}/data/${file} ${BW_ZIP_TEXT}/${file})
endforeach()
# In the Brushwatch folder, where no other mod's README.txt overwrites it.
bw_stage_crlf(${CMAKE_SOURCE_DIR}/windows/README.txt ${BW_ZIP_TEXT}/Brushwatch/README.txt WITH_VERSION)
bw_stage_crlf(${CMAKE_SOURCE_DIR}/CHANGELOG ${BW_ZIP_TEXT}/Brushwatch/CHANGELOG.txt)
install(DIRECTORY ${BW_ZIP_TEXT}/Brushwatch DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Brushwatch)
set(CPACK_PACKAGE_FILE_NAME Brushwatch-${PROJECT_VERSION})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)

# For the Linux build's tests (windows/CMakeLists.txt): our own
# ScriptHookRDR2.dll over the simulated game and the test suites,
# all run under Wine. Never part of the release.
option(BW_WINDOWS_TEST_BUILD "Build the test host and the test suites for Wine" OFF)
if(BW_WINDOWS_TEST_BUILD)
    # The simulated game and host, with the script on a real fiber as in the game.
    add_library(brushwatch_simhost OBJECT ${BW_SIM_HOST_SOURCES} sim/script_runner_windows.cpp)
    target_include_directories(brushwatch_simhost PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(brushwatch_simhost PUBLIC brushwatch_third_party brushwatch_game_controls)
    bw_reuse_precompiled_headers(brushwatch_simhost)
    add_subdirectory(windows/test_host)
    include(CTest)
    add_subdirectory(tests)
endif()
