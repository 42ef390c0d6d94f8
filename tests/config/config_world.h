// A game folder for the configuration tests: settings, language and state files
// written as each test needs them, the log recorded, and the injected file
// faults and log level put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

#include "catalogue/category_info.h"
#include "catalogue/info.h"
#include "config/info_loader.h"
#include "files/ini_file.h"
#include "config/ini_options.h"
#include "statefile/state_file.h"
#include "plugin/state_writer.h"
#include "tests/support/file_faults.h"
#include "sim/sim_host.h"
#include "tests/support/log_capture.h"
#include "tests/support/filter_snapshot.h"
#include "tests/support/game_folder.h"


inline constexpr const char* kTraceLevel = "logLevel = trace\r\n";

// A settings file in `target` whose GENERAL section holds `general` (CR LF
// lines), and an English language file without names.
inline void writeSettingsIn(const GameFolder& target, std::string_view general = kTraceLevel) {
    target.write(kSettingsFile, std::string("[GENERAL]\r\n").append(general) + "\r\n[CONTROLS]\r\nMENU = 0x78\r\n");
    if (!target.exists(kEnglishFile)) {
        target.write(kEnglishFile, "[GENERAL]\r\nLOCALE = en\r\n");
    }
}

// Options, the state writer and the info tree they were loaded with; the
// writer outlives the infos that persist through it.
struct StartedConfig {
    std::unique_ptr<IniOptions> options;
    std::unique_ptr<StateWriter> writer;
    std::vector<std::unique_ptr<IInfo>> roots;

    // Waits until the changes so far are saved, as they are soon after a frame.
    void awaitSaves() const { writer->awaitSaves(); }
};

// Settings with `general` and, unless null, a state file in `target`, then the
// start-up's two steps and the save the start hands to the writer.
inline StartedConfig startIn(const GameFolder& target, std::string_view general = kTraceLevel,
                             const char* state = nullptr) {
    writeSettingsIn(target, general);
    if (state != nullptr) {
        target.write(kStateFile, state);
    }
    StartedConfig started{std::make_unique<IniOptions>(kSettingsFile), nullptr, {}};
    started.writer = std::make_unique<StateWriter>(*started.options);
    started.roots = loadInfos(*started.options, *started.writer);
    started.awaitSaves();
    return started;
}

class ConfigTest : public ::testing::Test {
protected:
    ConfigTest() { sim::host().reset(); }
    ~ConfigTest() override {
        fileFaults() = {};
        syncStall().release();
        spdlog::set_level(startLevel_);
    }

    void writeSettings(std::string_view general = kTraceLevel) { writeSettingsIn(folder, general); }

    bool logged(spdlog::level::level_enum level, std::string_view text) {
        const auto lines = log.lines();
        return std::find(lines.begin(), lines.end(), LogLine{level, std::string(text)}) != lines.end();
    }

    size_t countLogged(spdlog::level::level_enum level, std::string_view text) {
        const auto lines = log.lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), LogLine{level, std::string(text)}));
    }

    // The level to put back; a plug-in run shuts the default logger down.
    spdlog::level::level_enum startLevel_ =
        spdlog::default_logger_raw() != nullptr ? spdlog::get_level() : spdlog::level::info;
    GameFolder folder;
    LogCapture log;
};

// The info with this state-file key ("CA_BIRD", "3903658031"), or null.
inline IInfo* findInfo(const std::vector<std::unique_ptr<IInfo>>& roots, std::string_view key) {
    std::vector<IInfo*> pending;
    for (const auto& root : roots) {
        pending.push_back(root.get());
    }
    while (!pending.empty()) {
        IInfo* info = pending.back();
        pending.pop_back();
        if (info->getKey() == key) {
            return info;
        }
        if (auto* category = dynamic_cast<CategoryInfo*>(info)) {
            for (const auto& child : category->children()) {
                pending.push_back(child.get());
            }
        }
    }
    return nullptr;
}

// The values the state file at `path` holds for the keys of `expected`, read as
// the info loader reads them; -1 where the file has none.
inline FilterSnapshot savedFilters(const std::filesystem::path& path, const FilterSnapshot& expected) {
    CSimpleIniA state = makeStateDocument();
    EXPECT_EQ(loadIniFile(state, path).status, IniFileStatus::Loaded);
    FilterSnapshot saved;
    for (const auto& [key, value] : expected) {
        const size_t slash = key.find('/');
        const char* text = state.GetValue(key.substr(0, slash).c_str(), key.substr(slash + 1).c_str(), nullptr);
        saved[key] = text == nullptr ? -1 : std::stoi(text);
    }
    return saved;
}
