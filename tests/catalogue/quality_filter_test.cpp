/*
 * Checks QualityFilter on its own: how a stored integer becomes a value, how rotation steps
 * through the masks, and which qualities a mask accepts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "catalogue/quality_filter.h"

namespace {

TEST(QualityFilterTest, StoredIntegersAreBroughtIntoRange) {
    struct Row {
        int64_t stored;
        int32_t value;
    };
    // The rows fit reducing the stored number modulo 16, with 8 to 15 reading as unset: 20 gives
    // 4, -16 gives 0, and -1 gives 15, so unset.
    const Row rows[] = {{0, 0}, {7, 7}, {8, QualityFilter::kUnset}, {12, QualityFilter::kUnset},
                        {16, 0}, {20, 4}, {-1, QualityFilter::kUnset}, {-16, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE("stored " + std::to_string(row.stored));
        EXPECT_EQ(QualityFilter(row.stored).value(), row.value);
    }
}

TEST(QualityFilterTest, RotationCyclesThroughTheEightMasks) {
    QualityFilter full(7);
    full.rotate();
    // A full mask and an unset filter both rotate to 0, so rotation always lands on a set mask.
    EXPECT_EQ(full.value(), 0);

    QualityFilter unset;
    unset.rotate();
    EXPECT_EQ(unset.value(), 0);

    QualityFilter filter(0);
    // Starting from 0, eight rotations give 1 to 7 and then wrap back to 0.
    for (int32_t expected = 1; expected <= 8; ++expected) {
        filter.rotate();
        EXPECT_EQ(filter.value(), expected % 8) << "after rotation " << expected;
    }
}

TEST(QualityFilterTest, AcceptsOnlyTheQualitiesOfItsBits) {
    struct Row {
        int64_t filter;
        int quality;
        bool accepted;
    };
    const Row rows[] = {
        {5, -1, true}, {5, 0, true}, {5, 1, false}, {5, 2, true}, {5, 3, true},
        {0, -1, false}, {0, 0, false}, {0, 1, false}, {0, 2, false},
        {QualityFilter::kUnset, 0, false}, {QualityFilter::kUnset, 1, false}, {QualityFilter::kUnset, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("filter " + std::to_string(row.filter) + ", quality " + std::to_string(row.quality));
        EXPECT_EQ(QualityFilter(row.filter).accepts(row.quality), row.accepted);
    }
    // A 0 mask counts as set even though it accepts nothing; only a default-built filter is unset.
    EXPECT_TRUE(QualityFilter(0).isSet());
    EXPECT_FALSE(QualityFilter().isSet());
}

}  // namespace
