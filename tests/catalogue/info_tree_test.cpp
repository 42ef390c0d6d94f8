/*
 * Builds a small tree of categories and animals over a recording persister, then checks animal
 * keys, depth-first collection of animals, and what a quality rotation changes, persists and logs.
 * The Tree struct owns only the root and keeps raw pointers to the nodes it hands to addChild, so
 * tests can still reach any node after ownership has moved. Each rotation is checked through the
 * batches the persister records and through the log lines captured while the call runs.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/animal_info.h"
#include "catalogue/category_info.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_persister.h"

namespace {

// Mammals > (Deer family > Deer, Elk), (Wolves > Wolf); the main category starts
// at `mainQuality`, everything below it at `quality`.
struct Tree {
    Tree(int64_t mainQuality, int64_t quality)
        : main(std::make_unique<CategoryInfo>("CA_MAMMAL", "Mammals", QualityFilter(mainQuality), &persister)) {
        // Nodes are built apart and linked afterwards; the order of the addChild calls below fixes
        // the child order that collection and the persisted batches follow.
        auto deerCategory = std::make_unique<CategoryInfo>("CA_DEER", "Deer family", QualityFilter(quality), &persister);
        auto wolfCategory = std::make_unique<CategoryInfo>("CA_WOLF", "Wolves", QualityFilter(quality), &persister);
        auto deerInfo = std::make_unique<AnimalInfo>(AnimalType::AT_DEER, "Deer", QualityFilter(quality), &persister);
        auto elkInfo = std::make_unique<AnimalInfo>(AnimalType::AT_ELK, "Elk", QualityFilter(quality), &persister);
        auto wolfInfo = std::make_unique<AnimalInfo>(AnimalType::AT_WOLF, "Wolf", QualityFilter(quality), &persister);
        // The raw pointers are taken before the moves. Moving a unique_ptr leaves its object where
        // it is, so these pointers stay valid for as long as main lives.
        c1 = deerCategory.get();
        c2 = wolfCategory.get();
        a1 = deerInfo.get();
        a2 = elkInfo.get();
        a3 = wolfInfo.get();
        c1->addChild(std::move(deerInfo));
        c1->addChild(std::move(elkInfo));
        c2->addChild(std::move(wolfInfo));
        main->addChild(std::move(deerCategory));
        main->addChild(std::move(wolfCategory));
    }

    // Declared before main, so it is constructed first and destroyed last; every node is given its
    // address as soon as it is built.
    RecordingPersister persister;
    std::unique_ptr<CategoryInfo> main;
    CategoryInfo* c1 = nullptr;
    CategoryInfo* c2 = nullptr;
    AnimalInfo* a1 = nullptr;
    AnimalInfo* a2 = nullptr;
    AnimalInfo* a3 = nullptr;
};

TEST(InfoTreeTest, AnimalKeyIsTheUnsignedDecimalAnimalTypeHash) {
    struct Row {
        AnimalType animalType;
        const char* key;
    };
    // The enum test gives AT_ARMADILLO the value 0xFD60CD61, which read unsigned is 4250979681,
    // the key expected here.
    const Row rows[] = {{AnimalType::AT_ARMADILLO, "4250979681"}, {AnimalType::AT_FBULLHEAD_LEGENDARY, "103861546"}};
    RecordingPersister persister;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const AnimalInfo info(row.animalType, "name", QualityFilter(4), &persister);
        EXPECT_EQ(info.getKey(), row.key);
        EXPECT_EQ(info.getAnimalType(), row.animalType);
    }
}

TEST(InfoTreeTest, AnimalInfosAreCollectedDepthFirstInChildOrder) {
    Tree tree(3, 3);
    // Depth first in child order: Deer family gives Deer then Elk, then Wolves gives Wolf. An
    // animal's own list holds only itself.
    EXPECT_EQ(tree.main->getAnimalInfos(), (std::vector<AnimalInfo*>{tree.a1, tree.a2, tree.a3}));
    EXPECT_EQ(tree.a2->getAnimalInfos(), std::vector<AnimalInfo*>{tree.a2});
}

TEST(InfoTreeTest, RotatingAnUnsetMainCategoryPushesZeroDownInPostOrder) {
    // An unset root rotates to 0, the mask that accepts no quality, and that 0 reaches every node
    // below it.
    Tree tree(QualityFilter::kUnset, 3);
    tree.main->rotateQuality();

    // One rotation makes exactly one persist call. Its batch lists the rotated node first, then
    // each subtree with its animals ahead of their category.
    ASSERT_EQ(tree.persister.calls.size(), 1u);
    EXPECT_EQ(tree.persister.calls[0],
              (std::vector<IInfo*>{tree.main.get(), tree.a1, tree.a2, tree.c1, tree.a3, tree.c2}));
    for (IInfo* info : tree.persister.calls[0]) {
        SCOPED_TRACE(info->getName());
        EXPECT_EQ(info->getQualityFilter().value(), 0);
        for (int quality = 0; quality <= 2; ++quality) {
            EXPECT_FALSE(info->acceptsQuality(quality)) << "quality " << quality;
        }
    }
}

TEST(InfoTreeTest, RotatingAnAnimalUnsetsItsAncestorsButNotItsSiblings) {
    Tree tree(3, 3);
    // Deer goes from 3 to 4. Its parent and the root become unset, while Elk, Wolf and Wolves keep
    // 3.
    tree.a1->rotateQuality();

    ASSERT_EQ(tree.persister.calls.size(), 1u);
    // The batch holds the animal itself, then its ancestors from the root down.
    EXPECT_EQ(tree.persister.calls[0], (std::vector<IInfo*>{tree.a1, tree.main.get(), tree.c1}));
    EXPECT_EQ(tree.a1->getQualityFilter().value(), 4);
    EXPECT_FALSE(tree.c1->isQualitySet());
    EXPECT_FALSE(tree.main->isQualitySet());
    for (AnimalInfo* sibling : {tree.a2, tree.a3}) {
        SCOPED_TRACE(sibling->getName());
        // 3 has bits 0 and 1 set, so qualities 0 and 1 pass and 2 does not.
        EXPECT_EQ(sibling->getQualityFilter().value(), 3);
        EXPECT_TRUE(sibling->acceptsQuality(0));
        EXPECT_TRUE(sibling->acceptsQuality(1));
        EXPECT_FALSE(sibling->acceptsQuality(2));
    }
    EXPECT_EQ(tree.c2->getQualityFilter().value(), 3);
}

TEST(InfoTreeTest, RotationsTraceDirectChildrenParentsAndChangedCount) {
    struct Row {
        const char* rotated;
        IInfo* (*pick)(Tree&);
        std::vector<std::string> lines;
    };
    // "child items" counts direct children. "affected" counts the rotated node, everything below
    // it and any parent it reset: Mammals gives 1 + 5 = 6, and Deer family gives 1 + 2 + 1 = 4. An
    // animal logs only the reset of its parent and no count.
    const Row rows[] = {
        {"main category", [](Tree& tree) -> IInfo* { return tree.main.get(); },
         {"Rotating category Mammals quality, updating 2 child items", "Quality rotation affected 6 items"}},
        {"category", [](Tree& tree) -> IInfo* { return tree.c1; },
         {"Rotating category Deer family quality, updating 2 child items",
          "Rotating category Deer family quality, resetting parent Mammals quality filter",
          "Quality rotation affected 4 items"}},
        {"animal", [](Tree& tree) -> IInfo* { return tree.a1; }, {"Unseting quality of animal Deer's parent Deer family"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rotated);
        // Each row gets a fresh tree, and the capture opens just before the rotation, so only the
        // rotation's lines are compared.
        Tree tree(3, 3);
        const LogCapture log;
        row.pick(tree)->rotateQuality();
        EXPECT_EQ(log.texts(), row.lines);
    }
}

}  // namespace
