/*
 * Checks that parse_options defaults the ads mode to Ready, accepts "skip", and refuses an unknown
 * mode, naming the option in the error, or a missing value.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace hh {
namespace {

TEST(AdsOption, PicksTheSimulatedServicesModeAndRefusesOthers) {
    std::string error;
    auto d = parse_options({}, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ads, AdsMode::Ready);
    auto o = parse_options({"--ads", "skip"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->ads, AdsMode::Skip);
    EXPECT_FALSE(parse_options({"--ads", "often"}, error));
    EXPECT_NE(error.find("--ads"), std::string::npos) << error;
    EXPECT_FALSE(parse_options({"--ads"}, error));
}

}  // namespace
}  // namespace hh
