/*
 * Checks that each code plate shows one figure and that it is the figure of the digit the plate
 * holds. Every seed gets a newly built scene whose digits are read after a single tick, and the
 * active picture is then compared with that digit by name and by its number of child parts.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/puzzles/Universal_password_element.h"
#include "scenes/digit_pictures.h"
#include "scenes/puzzle_props.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::engine_with_scene;

// Counts active direct children only; with none active, which keeps its old value, so the count
// must be checked before the name.
int shown_pictures(const GameObject& plate, std::string* which) {
    int n = 0;
    for (const GameObject* child : plate.children())
        if (child->name.rfind("Picture_", 0) == 0 && child->active_self()) {
            ++n;
            *which = child->name;
        }
    return n;
}

// Each plate shows the figure of the digit it drew, and only that one, for many draws.
TEST(DigitPictures, APlateShowsTheFigureOfItsOwnDigit) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        puzzle_props::CodeDigits code;
        auto e = engine_with_scene([&](Scene& s) {
            code = puzzle_props::code_digits(s, "Code", {0, 1.5f, 0}, 0);
        });
        e->random().reseed(seed);
        e->tick(1.0 / 60.0);
        for (GameObject* plate : code.digits) {
            const int digit = plate->get<Universal_password_element>()->current_number;
            std::string which;
            ASSERT_EQ(shown_pictures(*plate, &which), 1);
            EXPECT_EQ(which, "Picture_" + std::to_string(digit));
            const GameObject* picture = plate->find_path(which);
            ASSERT_NE(picture, nullptr);
            // One letter stands for one child: "bc" for 1 means two children, "abcdefg" for 8
            // means seven.
            EXPECT_EQ(picture->children().size(),
                      std::string(digit_pictures::segments_of(digit)).size());
        }
    }
}

TEST(DigitPictures, SegmentsOfTheDigits) {
    EXPECT_STREQ(digit_pictures::segments_of(8), "abcdefg");
    EXPECT_STREQ(digit_pictures::segments_of(1), "bc");
    EXPECT_STREQ(digit_pictures::segments_of(10), "");
    EXPECT_STREQ(digit_pictures::segments_of(-1), "");
}

}  // namespace
}  // namespace hh
