#include <gtest/gtest.h>

#include <sstream>

#include "app/driver.h"
#include "engine/save/save_store.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

struct DriverTest : ::testing::Test {
    Engine e{testing::quiet_config()};
    std::ostringstream out;
    Driver driver{e, out};
    void SetUp() override {
        register_game_scenes(e);
        e.load_scene_now(0);
    }
    // The name given here is what reports put before the line number, as in "t.hhs:3:".
    int run(const std::string& script) {
        std::istringstream in(script);
        return driver.run(in, "t.hhs", false);
    }
};

TEST_F(DriverTest, TokensKeepQuotedTextsWholeAndCommentsOut) {
    std::string error;
    // The quoted part stays one token without its outer quotes, escaped quotes become plain ones,
    // and everything from the # on is dropped.
    EXPECT_EQ(Driver::tokenize(R"(expect text A "two words \"quoted\"" # note)", error),
              (std::vector<std::string>{"expect", "text", "A", "two words \"quoted\""}));
    EXPECT_TRUE(error.empty());
    Driver::tokenize(R"(expect text A "open)", error);
    EXPECT_FALSE(error.empty());
}

TEST_F(DriverTest, TheFirstFailureStopsTheRunWithItsLineAndWhatWasFound) {
    // Lines are counted from 1, so the first two pass and the third is the one reported. The last
    // line would pass too, but the run has already stopped with 1.
    EXPECT_EQ(run("frames 1\nexpect key Money == 15\nexpect scene 3\nexpect scene 0\n"), 1);
    EXPECT_NE(out.str().find("t.hhs:3: expect scene 3"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("found scene 0"), std::string::npos);
}

TEST_F(DriverTest, CommandsReportWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"tap Button_Back", "hidden"},  // on a closed panel
        {"tap Nothing_here", "no object named"},
        {"tap Background", "not a button"},
        {"key Banana", "unknown key"},
        {"drag 5 5", "finger"},
        {"set Money number 3", "int, float or string"},
        {"expect key Nope == 1", "missing"},
        {"expect field Canvas_ADS_and_IAP.ADS_and_IAP.no_such == 1", "no listed field"},
        {"expect field Canvas_ADS_and_IAP.Door.x == 1", "has no Door"},
        {"jump", "unknown command"},
        {"wait soon", "seconds"},
    };
    // The commands are executed directly, with no script line to advance time, so the scene is
    // given its first frame here.
    e.tick(Driver::kFrameSeconds);
    for (const Case& c : cases) {
        auto failure = driver.execute(c.line);
        ASSERT_TRUE(failure.has_value()) << c.line;
        EXPECT_NE(failure->find(c.message), std::string::npos) << c.line << ": " << *failure;
    }
}

TEST_F(DriverTest, ALogCheckNeedsTheWholeMessage) {
    ASSERT_FALSE(driver.execute("wait 1.1"));  // the start menu logs the ghost mode by now
    EXPECT_FALSE(driver.execute("expect log \"Ghost mode (ghost_mode_ON): 0\""));
    // The text without its value, the text short of only the final 0, and the text with its level
    // tag in front must all be refused: a match is the whole message and nothing else.
    for (const char* part : {"ghost_mode_ON", "Ghost mode (ghost_mode_ON): ",
                             "[info] Ghost mode (ghost_mode_ON): 0"}) {
        const auto failure = driver.execute(std::string("expect log \"") + part + "\"");
        ASSERT_TRUE(failure) << part;
        EXPECT_NE(failure->find(std::string("no log line is \"") + part + "\""), std::string::npos)
            << *failure;
    }
}

TEST_F(DriverTest, FieldsAndKeysCanBeCheckedAndPrinted) {
    EXPECT_EQ(run("frames 1\n"
                  "expect field Canvas_ADS_and_IAP.ADS_and_IAP.ghost_mode_price == 125\n"
                  "expect field Canvas_ADS_and_IAP.ADS_and_IAP.test_mode == true\n"
                  "set camera_sens float 0.5\n"
                  "expect key camera_sens == 0.5\n"
                  "set Input_type string \"PC_input\"\n"
                  "expect key Input_type == PC_input\n"
                  "print key Money\n"
                  "wait 0.5\n"),
              0)
        << out.str();
    EXPECT_NE(out.str().find("Money = 15 (int)"), std::string::npos);
    // One frame from the first line and 30 from half a second at 60 frames a second; the set,
    // expect and print lines take no frame.
    EXPECT_EQ(e.time().frame_count, 31);
}

TEST_F(DriverTest, ExitingTheGameEndsTheScript) {
    // Scene 3 is not the active one, so the last line would fail if it were reached. A result of 0
    // shows that the exit ended the script first.
    EXPECT_EQ(run("frames 1\ntap Button_Exit\nexpect scene 3\n"), 0);
    EXPECT_NE(out.str().find("quit"), std::string::npos);
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

TEST_F(DriverTest, NumbersOutsideTheirRangeAreRefusedWithTheirLine) {
    // Several values sit just past a limit: 4294967297 would wrap to 1 in 32 bits, 2147483648 is
    // one more than the largest int, and 1e39 is too large for a float. A nan needs its own
    // refusal, because every ordered comparison with it is false.
    const char* lines[] = {
        "frames 4294967297",
        "frames -1",
        "frames 99999999999999999999",
        "frames 1.5",
        "wait 1e300",
        "wait -0.5",
        "wait nan",
        "wait inf",
        "set Money int 2147483648",
        "set Money int -2147483649",
        "set sound float 1e39",
        "touch 1e39 0",
        "touch nan 0",
        "joystick nan 0",
        "teleport 0 1e300 0",
        "look 0 -1e39",
    };
    for (const char* line : lines) {
        std::ostringstream report;
        // A new driver and report for each line keep one refusal from showing up in the next one's
        // text. The engine is shared by them all.
        Driver fresh(e, report);
        std::istringstream in(std::string("frames 1\n") + line + "\n");
        EXPECT_EQ(fresh.run(in, "t.hhs", false), 1) << line;
        EXPECT_NE(report.str().find(std::string("t.hhs:2: ") + line), std::string::npos)
            << report.str();
    }
    EXPECT_EQ(e.active_scene_index(), 0);
    // The edges themselves are allowed: zero frames, zero seconds and the smallest int.
    EXPECT_EQ(run("frames 0\nwait 0\nset Money int -2147483648\nexpect key Money == -2147483648\n"),
              0)
        << out.str();
}

TEST_F(DriverTest, AFloatKeyMatchesOnlyAValueWithinATenThousandth) {
    struct Case {
        float stored;
        const char* expected;
        bool matches;
    };
    const Case cases[] = {
        {0.5f, "0.5", true},
        {0.5f, "0.50009", true},
        {0.5f, "0.4999", true},
        {0.5f, "0.5002", false},
        {0.5f, "0.501", false},
        {0.5f, "0.49", false},
        {0.5f, "-0.5", false},
        {0.1f, "0.1", true},  // not exactly 0.1 as a float
        {-2.1f, "-2.1", true},
        {0, "0.001", false},
        // Far from zero a float is coarser than a ten-thousandth: its own value still matches.
        {123456.7f, "123456.7", true},
        {123456.7f, "123456.8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " == " + c.expected);
        e.store().SetFloat("camera_sens", c.stored);
        const auto f = driver.execute(std::string("expect key camera_sens == ") + c.expected);
        EXPECT_EQ(!f.has_value(), c.matches) << f.value_or("");
    }
}

// A product bought once shows as sold, its button no longer interactable: a tap on it is refused
// and buys nothing.
TEST_F(DriverTest, AButtonThatIsNotInteractableIsNotTapped) {
    e.store().SetInt("game_was_started", 1);  // a first launch would reset the goods
    e.store().SetInt("No_ads", 1);
    e.store().SetInt("Money", 500);
    e.load_scene_now(0);
    ASSERT_FALSE(driver.execute("frames 1"));
    ASSERT_FALSE(driver.execute("tap Button_Shop"));
    ASSERT_FALSE(driver.execute("tap Button_Show_description_0"));
    ASSERT_FALSE(driver.execute("list buttons"));
    EXPECT_NE(out.str().find("Button_No_ads_buy (not interactable)"), std::string::npos)
        << out.str();
    const auto f = driver.execute("tap Button_No_ads_buy");
    ASSERT_TRUE(f);
    EXPECT_NE(f->find("button Button_No_ads_buy is not interactable"), std::string::npos) << *f;
    driver.execute("frames 2");
    EXPECT_EQ(e.store().GetInt("Money"), 500);
    ASSERT_FALSE(driver.execute("tap Button_Close_description"));
    ASSERT_FALSE(driver.execute("tap Button_Show_description_2"));
    EXPECT_FALSE(driver.execute("tap Button_Water_pistol_buy"));
    EXPECT_LT(e.store().GetInt("Money"), 500) << "an interactable one next to it is tapped";
}

TEST_F(DriverTest, ALineWithoutAnEndIsReadOnlyUpToItsBound) {
    const std::string endless(Driver::kMaxLineBytes * 3, 'a');
    EXPECT_EQ(run("frames 1\n" + endless), 1);
    EXPECT_NE(out.str().find("t.hhs:2: the line is longer than 65536 bytes"), std::string::npos)
        << out.str().substr(0, 200);
    // Typed at the terminal, the long line is told and play goes on.
    out.str("");
    std::istringstream typed(endless + "\nframes 1\nexpect scene 3\n");
    EXPECT_EQ(driver.run(typed, "stdin", true), 0);
    EXPECT_NE(out.str().find("stdin:1: the line is longer"), std::string::npos);
    EXPECT_NE(out.str().find("stdin:3: expect scene 3"), std::string::npos);
    // A line just within the bound is a line like any other.
    EXPECT_EQ(run("frames 1" + std::string(Driver::kMaxLineBytes - 8, ' ') + "\n"), 0);
}

// Random play for a count of frames is the same play wherever it runs: it ends on that very
// frame, and the same seed gives the same run.
TEST_F(DriverTest, ASoakRunsExactlyItsFramesTheSameWayEachTime) {
    std::string summaries[2];
    for (std::string& summary : summaries) {
        Engine fresh{testing::quiet_config(3)};
        register_game_scenes(fresh);
        fresh.load_scene_now(0);
        std::ostringstream report;
        Driver soaking(fresh, report);
        EXPECT_EQ(soaking.soak(97), 0) << report.str();
        EXPECT_EQ(soaking.frames_run(), 97);
        EXPECT_EQ(fresh.time().frame_count, 97);
        summary = report.str();
    }
    EXPECT_NE(summaries[0].find("soak: 97 frames, "), std::string::npos) << summaries[0];
    EXPECT_EQ(summaries[0], summaries[1]);
}

TEST_F(DriverTest, HelpListsEveryCommandTheParserKnows) {
    const std::string help = Driver::help_text();
    for (const char* name : {"wait SECONDS", "frames N", "set active OBJECT", "expect key KEY",
                             "expect inventory", "approach OBJECT", "list buttons|texts", "quit"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
    EXPECT_EQ(run("help\nquit\nexpect scene 3\n"), 0) << "quit ends before the failing line";
    EXPECT_NE(out.str().find("teleport X Y Z"), std::string::npos);
}

}  // namespace
}  // namespace hh
