#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/interaction/Beans_farting.h"
#include "game/interaction/Water_pistol.h"
#include "game/interaction/Water_pistol_particles.h"
#include "grandfather_ward.h"
#include "scenes/tool_props.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::run_seconds;
using testing::run_until;
using testing::WardEngine;

// The player three metres in front of him, facing him; he does not chase (the cage is shut).
WardEngine facing_him(std::vector<std::pair<Vec3, Vec3>> walls = {}) {
    WardEngine w;
    // The plan has to be complete before load(), which builds the ward from it.
    w.plan.cage_open = false;
    w.plan.player_at = {0, 0.9f, 3};
    w.plan.walls = std::move(walls);
    w.load();
    // He is at the origin and the player at z = 3, so half a turn makes the player look back along
    // the axis at him.
    w.w.player->set_euler_angles({0, 180, 0});
    return w;
}

// The real pistol in the hand of the ward's bare player, taken out.
ToolParts pistol_out(WardEngine& w, int ammo) {
    Scene& s = w.e->scene();
    GameObject& hand = s.create("Hand_point", w.w.camera);
    hand.local_position = {0.25f, -0.25f, 0.5f};
    GameObject& canvas = s.create("Canvas_tools");
    canvas.add<Canvas>();
    ToolParts tools = attach_tools(s, *w.w.hub, hand, canvas);
    w.e->store().SetInt("Water_pistol_ammo", ammo);
    tools.pistol->SetActive(true);
    w.e->tick(kFrame);
    return tools;
}

TEST(ToolsOnGrandfather, TheJetKnocksHimDownUnlessAWallStopsTheWater) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vec3, Vec3>> walls;
        bool knocked_down;
    };
    const Case cases[] = {
        {"in the open", {}, true},
        {"behind a wall", {{{0, 1.5f, 1.5f}, {4, 3, 0.2f}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WardEngine w = facing_him(c.walls);
        ToolParts tools = pistol_out(w, 13);
        tools.water_pistol->BUTTON_Shot();
        EXPECT_EQ(w.e->store().GetInt("Water_pistol_ammo"), 12);
        EXPECT_EQ(tools.ammo_text->text, "12");
        const bool down = run_until(
            *w.e, [&] { return !w.gf().grandfather_ON; }, 1);
        EXPECT_EQ(down, c.knocked_down);
        EXPECT_EQ(tools.water->jets_in_flight(), 0u);  // the water ended on what it met
        if (c.knocked_down) {
            for (auto* rb : w.gf().bone_rbs_AR) EXPECT_FALSE(rb->is_kinematic);
        }
    }
}

TEST(ToolsOnGrandfather, ASecondShotWhileHeIsDownDoesNotKeepHimDownLonger) {
    WardEngine w = facing_him();
    ToolParts tools = pistol_out(w, 3);
    tools.water_pistol->BUTTON_Shot();
    ASSERT_TRUE(run_until(
        *w.e, [&] { return !w.gf().grandfather_ON; }, 1));
    // The second shot comes one second after the first hit. Were it to restart the twelve seconds,
    // he would be down until about 13; instead he is still down at 11.8 and up by 12.2.
    run_seconds(*w.e, 1);
    tools.water_pistol->BUTTON_Shot();  // over him as he lies there
    run_seconds(*w.e, 10.8);
    EXPECT_FALSE(w.gf().grandfather_ON);
    run_seconds(*w.e, 0.4);  // twelve seconds after the first hit
    EXPECT_TRUE(w.gf().grandfather_ON);
}

// Stands in for a robot: what the water reaches by name.
class Robot_stand_in : public Behaviour {
    HH_BEHAVIOUR(Robot_stand_in)
  public:
    bool robot_ON = true;
    int switched_off = 0;
    // Makes the flag readable by name, so the water can see whether the robot is on before it
    // calls Robot_OFF.
    void describe(FieldList& f) override { f("robot_ON", robot_ON); }
    void Awake() override {
        register_call("Robot_OFF", [this] {
            ++switched_off;
            robot_ON = false;
        });
    }
};

TEST(ToolsOnGrandfather, WaterSwitchesOffARobotThatIsOnAndLeavesOtherThingsAlone) {
    WardEngine w = facing_him();
    ToolParts tools = pistol_out(w, 3);
    Scene& s = w.e->scene();
    GameObject& grid = s.create("Robot_GRID");
    auto& robot = grid.add<Robot_stand_in>();
    GameObject& bare = s.create("Robot_ELECTRO");  // no robot behaviour: nothing to do
    GameObject& wall = s.create("Wall");
    tools.water->On_particle_hit(grid);
    // The flag is false by now, so the count must stay at 1.
    tools.water->On_particle_hit(grid);  // already off
    tools.water->On_particle_hit(bare);
    tools.water->On_particle_hit(wall);
    EXPECT_EQ(robot.switched_off, 1);
    EXPECT_FALSE(robot.robot_ON);
    EXPECT_TRUE(w.gf().grandfather_ON);
}

// A settled cloud where he can be moved in and out of.
Beans_farting& settled_cloud(WardEngine& w, const Vec3& at, float lasts) {
    GameObject& cloud = w.e->scene().instantiate(gas_cloud(), at, Quat{1, 0, 0, 0});
    auto& b = *cloud.get<Beans_farting>();
    // Both delays are set before the cloud's first frame. The 0.2 seconds below outlast the start
    // delay of 0.1, after which the collider is on and he can be moved into the cloud.
    b.start_delay = 0.1f;
    b.destroy_delay = lasts;
    run_seconds(*w.e, 0.2);
    EXPECT_TRUE(b.my_collider->enabled());
    return b;
}

TEST(ToolsOnGrandfather, ACloudStopsHimOnlyOnHisFirstPass) {
    WardEngine w;
    w.load();
    Beans_farting& cloud = settled_cloud(w, {4, 1, 4}, 60);
    Grandfather& g = w.gf();
    g.Place_at({4, 0, 4});
    ASSERT_TRUE(run_until(
        *w.e, [&] { return !g.grandfather_ON; }, 0.2));
    // The animator needs a further frame to enter the cough.
    w.e->tick(kFrame);
    EXPECT_EQ(g.mob_animator->current_state(0), "Cough");
    EXPECT_FALSE(cloud.my_collider->enabled());
    // He is back on his feet by now, while the cloud, set to last 60 seconds, is still there for
    // the second pass.
    run_seconds(*w.e, 16.2);
    ASSERT_TRUE(g.grandfather_ON);
    // Moved right out first, so that coming back is a new entry and not a continued stay.
    g.Place_at({-4, 0, -4});
    run_seconds(*w.e, 0.2);
    g.Place_at({4, 0, 4});  // through it again
    run_seconds(*w.e, 0.5);
    EXPECT_TRUE(g.grandfather_ON);
}

TEST(ToolsOnGrandfather, ACloudHeEntersWhileHeCannotBeStoppedKeepsItsDose) {
    WardEngine w;
    w.load();
    Beans_farting& cloud = settled_cloud(w, {4, 1, 4}, 60);
    Grandfather& g = w.gf();
    w.w.hub->block_all_control = true;  // a capture is under way
    g.Place_at({4, 0, 4});
    run_seconds(*w.e, 0.5);
    EXPECT_TRUE(g.grandfather_ON);
    EXPECT_TRUE(cloud.my_collider->enabled());
    // He has been standing in the cloud all along, so it must stop him as soon as the block is
    // lifted, without a new entry.
    w.w.hub->block_all_control = false;
    EXPECT_TRUE(run_until(
        *w.e, [&] { return !g.grandfather_ON; }, 0.2));
    EXPECT_FALSE(cloud.my_collider->enabled());
}

}  // namespace
}  // namespace hh
