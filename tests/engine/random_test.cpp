#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace hh {
namespace {

// The first draws of one seed, pinned: a seed must mean the same run on every build and every
// standard library, so these numbers change only if the mapping is changed on purpose.
TEST(RandomTest, FirstDrawsOfASeedArePinned) {
    Random r(20261231);
    std::vector<int> small;
    for (int i = 0; i < 8; ++i) small.push_back(r.range(0, 100));
    EXPECT_EQ(small, (std::vector<int>{49, 43, 13, 29, 79, 66, 6, 17}));

    const float reals[] = {-1.95999575f, 0.21946232f, -0.051624462f, -0.758795917f};
    for (float expected : reals) {
        EXPECT_FLOAT_EQ(r.range(-2.5f, 4.0f), expected);
    }

    std::vector<int> wide;
    for (int i = 0; i < 4; ++i) wide.push_back(r.range(INT_MIN, INT_MAX));
    EXPECT_EQ(wide, (std::vector<int>{-1066847540, 384895896, -1505781558, 184559725}));

    r.reseed(20261231);
    EXPECT_EQ(r.range(0, 100), 49);
}

struct IntRange {
    int min;
    int max_exclusive;
};

// Every draw stays inside its range, and a small range yields each of its values.
TEST(RandomTest, IntegersStayInsideTheirRange) {
    const IntRange cases[] = {{0, 1},
                              {0, 3},
                              {-5, 5},
                              {-3, -1},
                              {INT_MAX - 1, INT_MAX},
                              {INT_MIN, INT_MIN + 2},
                              {INT_MIN, INT_MAX},
                              {-1000000, 1000000}};
    Random r(7);
    for (const IntRange& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max_exclusive << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(c.min, c.max_exclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max_exclusive);
            seen.insert(v);
        }
        const std::int64_t width = std::int64_t{c.max_exclusive} - c.min;
        if (width <= 10) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), width);
        }
    }
}

TEST(RandomTest, EmptyRangesGiveTheirLowerEnd) {
    Random r(3);
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.range(3.0f, -1.0f), 3.0f);
}

// A range of three quarters of 2^32 is where reducing a 32-bit draw by remainder would favour
// the lowest third twice over the others; the draw must not.
TEST(RandomTest, WideRangeHasNoBiasTowardItsLowEnd) {
    Random r(11);
    const int low_third_end = INT_MIN + (1 << 30);
    const int top = static_cast<int>(std::int64_t{INT_MIN} + 3 * (std::int64_t{1} << 30));
    const int draws = 30000;
    int low = 0;
    for (int i = 0; i < draws; ++i) low += r.range(INT_MIN, top) < low_third_end ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, RealsStayInsideTheirRange) {
    Random r(5);
    double sum = 0.0;
    const int draws = 5000;
    for (int i = 0; i < draws; ++i) {
        const float v = r.range(-0.25f, 0.75f);
        ASSERT_GE(v, -0.25f);
        ASSERT_LE(v, 0.75f);
        const float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        sum += u;
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.02);
}

}  // namespace
}  // namespace hh
