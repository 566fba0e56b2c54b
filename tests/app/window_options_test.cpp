/*
 * Checks that the window's command-line options parse into their fields, fall back to defaults,
 * and are refused with an error naming the flag when a value is bad.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace hh {
namespace {

TEST(WindowOptions, ScreenshotFramesAndWindowSizeParse) {
    std::string error;
    auto o = parse_options(
        {"--screenshot", "a.png", "--frames", "30", "--window", "540x960", "--fullscreen"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->window_width, 540);
    EXPECT_EQ(o->window_height, 960);
    EXPECT_TRUE(o->fullscreen);

    // No arguments is valid: no screenshot, one frame, a 1280-wide window.
    auto d = parse_options({}, error);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->screenshot);
    EXPECT_EQ(d->frames, 1);
    EXPECT_EQ(d->window_width, 1280);
    EXPECT_FALSE(d->fullscreen);
}

TEST(WindowOptions, BadValuesAreRefusedWithTheFlagNamed) {
    // "10x10" is well formed but too small and "99999x720" too wide, so the range is checked as
    // well as the shape; the last case lacks its value altogether.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "-1"},    {"--frames", "many"},  {"--window", "1280"},
        {"--window", "10x10"}, {"--window", "1280x"}, {"--window", "99999x720"},
        {"--screenshot"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse_options(args, error)) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace hh
