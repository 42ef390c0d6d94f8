#include "bench/bench_world.h"

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "app/logging.h"
#include "plugin/plugin_state.h"
#include "catalogue/animal_type.h"
#include "menu/category_menu.h"
#include "menu/imenu_item.h"
#include "menu/menu_layout.h"
#include "sim/sim_host.h"

namespace {

constexpr uint32_t kHorseAnimalType = 0xF6DB2E94;  // skipped by the tracker before any lookup
constexpr uint32_t kUnknownAnimalType = 0x0BADF00D;  // no info has it: looked up and not found

uint64_t shownRows(const MenuStack& stack) {
    uint64_t rows = 0;
    for (const IMenu* menu : stack) {
        rows += std::min(menu->getItemCount(), menu_layout::kRowsPerPage);
    }
    return rows;
}

// The sub-menus that RIGHT on `menu`'s category rows opens.
MenuStack subMenus(const IMenu& menu) {
    MenuStack menus;
    for (uint64_t i = 0; i < menu.getItemCount(); ++i) {
        IMenuItem& item = menu.getItem(i);
        // Only a category row opens a menu; RIGHT on an animal row would rotate its filter.
        if (item.getKind() != menu_item_kind::kCategory) {
            continue;
        }
        MenuStack opened;
        item.enter(opened);
        menus.insert(menus.end(), opened.begin(), opened.end());
    }
    return menus;
}

// The open stack from `menu` upwards that shows the most rows, `menu` first.
MenuStack fullestStack(IMenu* menu) {
    MenuStack fullest;
    for (IMenu* subMenu : subMenus(*menu)) {
        MenuStack stack = fullestStack(subMenu);
        if (shownRows(stack) > shownRows(fullest)) {
            fullest = std::move(stack);
        }
    }
    fullest.insert(fullest.begin(), menu);
    return fullest;
}

}  // namespace

void useNullLogger() {
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>()));
}

GameLog::GameLog() { setUpLogging(); }

GameLog::~GameLog() { shutDownLogging(); }

void addSteadyPeds(int count) {
    const auto types = members<AnimalType>();
    for (int i = 0; i < count; ++i) {
        sim::Ped ped{.quality = i % 3, .position = {float(i), float(-i), 100.0f}};
        const int kind = i % 10;
        if (kind < 4) {
            ped.human = true;
        } else if (kind == 4) {
            ped.model = kHorseAnimalType;
        } else if (kind < 7) {
            ped.model = kUnknownAnimalType;
        } else {
            ped.model = toValue(types[static_cast<size_t>(i) % types.size()].value);
        }
        sim::host().world.addPed(ped);
    }
}

void openDeepestMenus(PluginState& state) { state.menuStack = fullestStack(state.rootMenu.get()); }

int shownMenuRows(const PluginState& state) { return static_cast<int>(shownRows(state.menuStack)); }

ShippedGame::ShippedGame() {
    sim::host().reset();
    std::filesystem::copy(BW_DATA_DIR, folder_.path() / "Brushwatch", std::filesystem::copy_options::recursive);
}
