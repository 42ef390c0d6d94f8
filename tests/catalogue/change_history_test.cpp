// UNDO's memory of the session's changes: each rotation is one change, an undo
// puts back every filter it overwrote and saves them, and presses in a row go
// back change by change.
#include "catalogue/change_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "catalogue/animal_info.h"
#include "catalogue/category_info.h"
#include "tests/support/filter_snapshot.h"
#include "tests/support/recording_persister.h"

namespace {

// Birds > (Eagles > Eagle), (Owls > Owl), with mixed filters, every change
// going through the history to the recording persister.
struct Aviary {
    // Members are built in declaration order, so saved and history exist before any info is given
    // &history; moving the fields around would hand out a pointer to an unbuilt history.
    Aviary() : history(saved), birds(std::make_unique<CategoryInfo>("CA_BIRD", "Birds", QualityFilter(), &history)) {
        auto eagles = std::make_unique<CategoryInfo>("CA_EAGLE", "Eagles", QualityFilter(7), &history);
        auto owls = std::make_unique<CategoryInfo>("CA_OWL", "Owls", QualityFilter(), &history);
        auto eagleInfo = std::make_unique<AnimalInfo>(AnimalType::AT_EAGLE, "Eagle", QualityFilter(7), &history);
        auto owlInfo = std::make_unique<AnimalInfo>(AnimalType::AT_OWL, "Owl", QualityFilter(2), &history);
        // Raw pointers are taken before the moves below, since a moved-from unique_ptr holds null.
        eagle = eagleInfo.get();
        owl = owlInfo.get();
        eagles->addChild(std::move(eagleInfo));
        owls->addChild(std::move(owlInfo));
        owlCategory = owls.get();
        eagleCategory = eagles.get();
        birds->addChild(std::move(eagles));
        birds->addChild(std::move(owls));
        // As the info loader does at start-up: the whole tree once.
        history.persist({birds.get(), eagleCategory, owlCategory, owl, eagle});
        // Clearing the start-up save lets each test count only the saves its own changes cause.
        saved.calls.clear();
    }

    RecordingPersister saved;
    ChangeHistory history;
    std::unique_ptr<CategoryInfo> birds;
    CategoryInfo* eagleCategory = nullptr;
    CategoryInfo* owlCategory = nullptr;
    AnimalInfo* eagle = nullptr;
    AnimalInfo* owl = nullptr;
};

TEST(ChangeHistory, TheStartUpsSaveIsNoChange) {
    Aviary aviary;
    EXPECT_EQ(aviary.history.size(), 0u);
    EXPECT_EQ(aviary.history.undo(), nullptr);
    EXPECT_TRUE(aviary.saved.calls.empty()) << "nothing to undo saves nothing";
}

TEST(ChangeHistory, UndoingACategorysRotationPutsBackItsWholeSubtreeAndItsAncestorsAndSavesThem) {
    Aviary aviary;
    const FilterSnapshot before = snapshotOf(*aviary.birds);
    // Two changes: first the owl category, then the whole bird tree.
    aviary.owlCategory->rotateQuality();
    aviary.birds->rotateQuality();
    // One save per rotation, each going through the history.
    ASSERT_EQ(aviary.saved.calls.size(), 2u);
    EXPECT_EQ(aviary.eagle->getQualityFilter(), QualityFilter(0)) << "the rotation overwrote the eagle's 7";

    EXPECT_EQ(aviary.history.undo(), aviary.birds.get()) << "the row the change was made on";
    ASSERT_EQ(aviary.saved.calls.size(), 3u);
    // The five infos are the whole tree here: birds, eagles, owls, eagle and owl.
    EXPECT_EQ(aviary.saved.calls.back().size(), 5u) << "saved like any change: every info it touched";
    EXPECT_EQ(aviary.owlCategory->getQualityFilter(), QualityFilter(0)) << "as the first change left it";
    EXPECT_EQ(aviary.eagle->getQualityFilter(), QualityFilter(7));

    EXPECT_EQ(aviary.history.undo(), aviary.owlCategory);
    EXPECT_EQ(snapshotOf(*aviary.birds), before) << "two undos, two changes back";
    EXPECT_EQ(aviary.history.undo(), nullptr);
    // The undo that finds nothing left adds no save, so the count stays at 4.
    EXPECT_EQ(aviary.saved.calls.size(), 4u);
}

TEST(ChangeHistory, PressesInARowGoBackThroughTheLastChangesItKeeps) {
    Aviary aviary;
    const FilterSnapshot before = snapshotOf(*aviary.birds);
    std::vector<FilterSnapshot> after;
    // kDepth changes alternating between the owl and the bird tree; after[i] is the tree once
    // change i is made.
    for (size_t change = 0; change < ChangeHistory::kDepth; ++change) {
        (change % 2 == 0 ? static_cast<IInfo*>(aviary.owl) : aviary.birds.get())->rotateQuality();
        after.push_back(snapshotOf(*aviary.birds));
    }
    // Undo number k leaves the tree as it was after change kDepth - 1 - k: the first undo gives
    // after[kDepth - 2], the tree before the last change.
    for (size_t undone = 1; undone < ChangeHistory::kDepth; ++undone) {
        ASSERT_NE(aviary.history.undo(), nullptr);
        ASSERT_EQ(snapshotOf(*aviary.birds), after[ChangeHistory::kDepth - 1 - undone]) << undone;
    }
    // The kDepth-th undo undoes the very first change, giving back the tree as it started.
    ASSERT_NE(aviary.history.undo(), nullptr);
    EXPECT_EQ(snapshotOf(*aviary.birds), before);

    // One change plus kDepth more is one over what the history holds, so its size stays capped at
    // kDepth.
    aviary.owl->rotateQuality();
    for (size_t change = 0; change < ChangeHistory::kDepth; ++change) {
        aviary.eagle->rotateQuality();
    }
    EXPECT_EQ(aviary.history.size(), ChangeHistory::kDepth) << "the oldest change is forgotten";
}

}  // namespace
