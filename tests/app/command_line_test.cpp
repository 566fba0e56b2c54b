// The command line as the player types it: the options that are refused and why, and what the
// game itself answers (its exit status) for each.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"

#ifndef HH_GAME_EXECUTABLE
#error "HH_GAME_EXECUTABLE must name the game's executable"
#endif

namespace hh {
namespace {

TEST(CommandLine, SeedsAreDecimalWholeNumbersFromZeroToTheLargestSignedSixtyFourBits) {
    struct Case {
        std::string text;
        std::optional<std::uint64_t> seed;  // nothing: refused
    };
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"0042", 42},
        {"9223372036854775807", 9223372036854775807ULL},
        {"9223372036854775808", std::nullopt},  // past 2^63 - 1: would be clamped
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"-1", std::nullopt},  // a negative seed is refused
        {"-0", std::nullopt},
        {"+5", std::nullopt},
        {"", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12x", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"seven", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("--seed '" + c.text + "'");
        std::string error;
        const auto o = parse_options({"--seed", c.text}, error);
        ASSERT_EQ(o.has_value(), c.seed.has_value()) << error;
        if (o) {
            EXPECT_EQ(o->seed, c.seed);
        } else {
            EXPECT_NE(error.find("--seed needs a whole number from 0 to 9223372036854775807"),
                      std::string::npos)
                << error;
            EXPECT_NE(error.find("'" + c.text + "'"), std::string::npos) << error;
        }
    }
    EXPECT_NE(usage_text().find("a negative seed"), std::string::npos);
}

TEST(CommandLine, EmptyNamesAreRefusedAndAScriptMustNotBeADirectory) {
    for (const char* flag : {"--data-dir", "--script"}) {
        std::string error;
        EXPECT_FALSE(parse_options({flag, ""}, error)) << flag;
        EXPECT_NE(error.find(std::string(flag) + " needs a"), std::string::npos) << error;
    }
    const auto dir = std::filesystem::temp_directory_path();
    EXPECT_NE(script_problem(dir.string()).value_or("").find("is a directory"), std::string::npos);
    EXPECT_EQ(script_problem("-"), std::nullopt);
    EXPECT_EQ(script_problem((dir / "no such script.hhs").string()), std::nullopt)
        << "a missing file is told when it is opened";
}

TEST(CommandLine, SoakLengthsAreFramesOfOneSixtiethOfASecond) {
    struct Case {
        std::vector<std::string> args;
        std::optional<long long> frames;
    };
    const Case cases[] = {
        {{"--soak", "5"}, 300},
        {{"--soak", "0.5"}, 30},
        {{"--soak", "0.01"}, 1},
        {{"--soak-frames", "1800"}, 1800},
        {{"--soak-frames", "1"}, 1},
        {{"--soak-frames", "0"}, std::nullopt},
        {{"--soak-frames", "-5"}, std::nullopt},
        {{"--soak-frames", "5184000001"}, std::nullopt},
        {{"--soak-frames", "ten"}, std::nullopt},
        {{"--soak", "0"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::string error;
        const auto o = parse_options(c.args, error);
        ASSERT_EQ(o.has_value(), c.frames.has_value()) << error;
        if (o) {
            EXPECT_EQ(o->soak_frames, c.frames);
        } else {
            EXPECT_NE(error.find(c.args[0] + " needs"), std::string::npos) << error;
        }
    }
}

struct Outcome {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs the game with ARGS on a data directory of its own, its input from /dev/null.
Outcome run_game(const std::string& args) {
    const auto data =
        std::filesystem::temp_directory_path() / ("hh_command_line_" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    const std::string command = std::string("'") + HH_GAME_EXECUTABLE + "' --data-dir '" +
                                data.string() + "' " + args + " </dev/null 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.output.append(buffer, n);
    const int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(data);
    return out;
}

TEST(CommandLine, TheGameRefusesBadArgumentsWithStatusTwoAndSaysWhy) {
    struct Case {
        std::string args;
        int status;
        std::string said;
    };
    const std::string dir = std::filesystem::temp_directory_path().string();
    const Case cases[] = {
        {"--headless --script '" + dir + "'", 2, "is a directory, not a file of commands"},
        {"--seed 9223372036854775808 --headless", 2, "--seed needs a whole number"},
        {"--seed '' --headless", 2, "--seed needs a whole number"},
        {"--seed 12x --headless", 2, "--seed needs a whole number"},
        {"--seed -3 --headless", 2, "--seed needs a whole number"},
        {"--data-dir '' --headless", 2, "--data-dir needs a directory"},
        // A file without line ends is read a bounded line at a time, never whole.
        {"--headless --script /dev/zero", 1, "/dev/zero:1: the line is longer than 65536 bytes"},
        {"--headless --seed 9223372036854775807 --script -", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome o = run_game(c.args);
        EXPECT_EQ(o.status, c.status) << o.output;
        EXPECT_NE(o.output.find(c.said), std::string::npos) << o.output;
    }
}

}  // namespace
}  // namespace hh
