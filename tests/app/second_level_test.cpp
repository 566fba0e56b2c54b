// The second level played in-process through the driver, the way a player goes through it:
// the code read off the generator room's plates, the turbine, the laboratory door, the charger,
// the battery door and the end of the content; and a test subject released on the way.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/driver.h"
#include "game/core/Global.h"
#include "game/core/scene_ids.h"
#include "scenes/scenes.h"
#include "support/playthrough.h"
#include "support/test_engine.h"

namespace hh {
namespace {

struct SecondLevelTest : ::testing::Test {
    Engine e{testing::quiet_config()};
    std::ostringstream out;
    Driver driver{e, out};

    void SetUp() override {
        register_game_scenes(e);
        prepare_saved_state(e);
        e.load_scene_now(kSecondLevelScene);
        run("frames 2");
        // The robots are other tests' business; here they would only interrupt the chain.
        run("set active Robot_ELECTRO false");
        run("set active Robot_GRID false");
        run("wait 3.1");  // the loading cover lifts; the code has been on the plates since 1 s
    }
    void run(const std::string& line) {
        const auto failure = driver.execute(line);
        ASSERT_FALSE(failure) << line << ": " << *failure;
    }
    void open_the_control_room() { ASSERT_TRUE(testing::open_the_control_room(e, driver)); }
};

TEST_F(SecondLevelTest, TheLaboratoryChainLeadsToTheEndOfTheContent) {
    open_the_control_room();
    run("set Money int 0");
    run("teleport 16 0.7 23.4");
    run("wait 0.5");
    run("expect active Content_end_win true");
    run("expect key Money == 0");
}

// The man's keycard and a dose from the storeroom, his panel's pattern and the lid opened: he gets
// up and runs, and the end pays 50 for one subject saved.
TEST_F(SecondLevelTest, ASubjectReleasedWithAFoundDoseIsPaidForAtTheEnd) {
    ASSERT_TRUE(testing::release_the_man(e, driver));

    open_the_control_room();
    run("set Money int 0");
    run("teleport 16 0.7 23.4");
    run("wait 0.5");
    run("expect active Content_end_win true");
    run("expect key Money == 50");
}

}  // namespace
}  // namespace hh
