// Brushwatch.so loaded by an executable that provides the host operations, the
// way a host loads the plug-in.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "sim/sim_host.h"
#include "tests/support/child_process.h"
#include "tests/support/game_folder.h"

namespace {

struct ModuleCloser {
    void operator()(void* module) const { dlclose(module); }
};
using LoadedModule = std::unique_ptr<void, ModuleCloser>;

TEST(LoadedModule, RegistersOnLoadRunsFramesAndUnregistersOnUnload) {
    sim::Host& host = sim::host();
    host.reset();
    GameFolder folder;
    folder.writeMinimalSettings();

    LoadedModule module{dlopen(BW_MODULE_PATH, RTLD_NOW | RTLD_LOCAL)};
    ASSERT_NE(module, nullptr) << dlerror();
    ASSERT_EQ(host.events().size(), 2u);
    EXPECT_EQ(host.events()[0].operation, "scriptRegister");
    EXPECT_NE(host.events()[0].subject, nullptr);
    EXPECT_EQ(host.events()[1].operation, "keyboardHandlerRegister");
    const void* moduleHandle = host.events()[0].subject;
    const void* handler = host.events()[1].subject;

    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(host.runFrame()) << host.scriptError();
    }
    EXPECT_EQ(host.waits(), 3u);
    ASSERT_FALSE(folder.logLines().empty());
    EXPECT_NE(folder.logLines().front().find("] [info] Brushwatch starting - log initialized"), std::string::npos);

    module.reset();
    ASSERT_EQ(host.events().size(), 4u);
    EXPECT_EQ(host.events()[2].operation, "scriptUnregister");
    EXPECT_EQ(host.events()[2].subject, moduleHandle);
    EXPECT_EQ(host.events()[3].operation, "keyboardHandlerUnregister");
    EXPECT_EQ(host.events()[3].subject, handler);
    EXPECT_EQ(host.scriptStatus(), sim::ScriptStatus::Stopped);
}

// This executable logs through Debian's spdlog library, as a host of its own
// may; the plug-in's spdlog is built into the module and private to it.
TEST(LoadedModule, HostThatUsesSpdlogKeepsItsDefaultLoggerAcrossThePluginsStop) {
    sim::Host& host = sim::host();
    host.reset();
    GameFolder folder;
    folder.writeMinimalSettings();
    std::ostringstream hostLog;
    auto hostLogger =
        std::make_shared<spdlog::logger>("host", std::make_shared<spdlog::sinks::ostream_sink_st>(hostLog));
    spdlog::set_default_logger(hostLogger);
    spdlog::set_level(spdlog::level::warn);

    LoadedModule module{dlopen(BW_MODULE_PATH, RTLD_NOW | RTLD_LOCAL)};
    ASSERT_NE(module, nullptr) << dlerror();
    ASSERT_TRUE(host.runFrame()) << host.scriptError();
    EXPECT_EQ(spdlog::default_logger(), hostLogger) << "while the plug-in runs";
    module.reset();

    EXPECT_EQ(spdlog::default_logger(), hostLogger) << "after the plug-in's stop";
    EXPECT_EQ(spdlog::get_level(), spdlog::level::warn);
    spdlog::warn("the host logs on");
    EXPECT_NE(hostLog.str().find("the host logs on"), std::string::npos);
    EXPECT_EQ(hostLog.str().find("Brushwatch"), std::string::npos) << "the plug-in's lines went to its own file";
    EXPECT_NE(folder.logLines().front().find("Brushwatch starting - log initialized"), std::string::npos);
}

// Child: a host that loads the plug-in, runs it up to a press, and exits
// with the plug-in still loaded. At its exit a host resumes no script, as the
// Windows test host does not: the simulated host's static would otherwise
// unwind it after the plug-in's own statics are gone.
int exitWithThePluginLoaded(const std::vector<std::string>&) {
    sim::Host& host = sim::host();
    host.reset();
    if (dlopen(BW_MODULE_PATH, RTLD_NOW | RTLD_LOCAL) == nullptr || !host.runFrame()) {
        return 2;
    }
    for (const uint32_t key : {0x78u, 0x0Du}) {  // F9 opens the menu, Enter rotates its first row
        host.pressKey(key);
        host.runFrame();
        host.releaseKey(key);
    }
    host.dropScript();
    return 0;
}
const ChildRole kExitWithThePluginLoaded("exit-with-the-plugin-loaded", exitWithThePluginLoaded);


// The host's objects go at its exit before the loader runs the module's
// destructor, which then does nothing, as DllMain does at the process's exit.
TEST(LoadedModule, HostThatExitsWithThePluginLoadedEndsCleanly) {
    GameFolder folder;
    folder.writeMinimalSettings();
    // LeakSanitizer stops every thread at the exit to look for leaks, and its
    // tracer crashes on those that a module still loaded runs: the child is
    // not looked at. Only AddressSanitizer reads the variable.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string options = sanitizer == nullptr ? "" : sanitizer;
    setenv("ASAN_OPTIONS", (options + ":detect_leaks=0").c_str(), 1);
    ChildProcess host("exit-with-the-plugin-loaded", {});
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    EXPECT_EQ(host.wait(), 0) << "-1: killed by a signal";
}

}  // namespace
