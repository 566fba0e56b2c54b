// The grandfather's capture in the house, played in the normal mode as a player meets it: he
// sees the player and chases, catches, the capture menu comes, one more try is paid with coins
// or a watched video and the player wakes in the basement cage, whose panel opens it again.
// Each test watches him as well as the player, and what the store holds at every commit.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Global.h"
#include "game/core/Ingame_menu.h"
#include "game/player/PLAYER.h"
#include "game/player/PlayerLookAt.h"
#include "game/pursuers/Grandfather.h"
#include "game/pursuers/Mob_attack_TRIG.h"
#include "game/puzzles/Cage_puzzle.h"
#include "scenes/scenes.h"
#include "support/playthrough.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::run_seconds;
using testing::run_until;

constexpr double kWholeVideo = 5.2;  // unscaled: runs the same with the game frozen
const Vec3 kInTheCage{-12.95f, -2.1f, -2.05f};

float flat_distance(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    d.y = 0;
    return glm::length(d);
}

struct CaptureInTheHouse : ::testing::Test {
    std::unique_ptr<Engine> e;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;
    std::string path;

    void TearDown() override {
        e.reset();
        if (!path.empty()) std::filesystem::remove(path);
    }

    // The house on a store in memory, or on disk at a file of the test's own.
    void open(bool on_disk = false) {
        EngineConfig config = testing::quiet_config(7);
        if (on_disk) {
            path = (std::filesystem::temp_directory_path() /
                    ("hh_capture_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     ".db"))
                       .string();
            config.store_path = path;
        }
        e = std::make_unique<Engine>(config);
        register_game_scenes(*e);
        prepare_saved_state(*e);
        driver = std::make_unique<Driver>(*e, out);
    }
    void enter_the_house(int money) {
        store().SetInt("Money", money);
        store().SetInt("Start_hint_in_house", 1);
        store().Save();
        e->load_scene_now(1);
        e->tick(kFrame);
    }

    bool play(const std::string& script) { return testing::play(*driver, script); }
    SaveStore& store() { return e->store(); }
    Grandfather& gf() { return *e->scene().find("Grandfather")->get<Grandfather>(); }
    Mob_attack_TRIG& reach() {
        return *e->scene().find_any("Mob_attack_TRIG")->get<Mob_attack_TRIG>();
    }
    PLAYER& hub() { return *e->scene().find_with_tag("Player")->get<PLAYER>(); }
    GameObject& player() { return *e->scene().find_with_tag("Player"); }
    Ingame_menu& menu() { return *e->scene().find_any("Canvas_InGameMenu")->get<Ingame_menu>(); }
    bool shown(const std::string& name) {
        GameObject* o = e->scene().find_any(name);
        return o && o->active_in_hierarchy();
    }
    bool menu_up() { return shown("Capture_menu"); }
    int controls_shown() {
        int n = 0;
        for (GameObject* o : hub().all_UI_objets_AR) n += o->active_in_hierarchy() ? 1 : 0;
        return n;
    }
    bool heads_for_a_waypoint() {
        const auto& wps = gf().wps_AR;
        return std::find(wps.begin(), wps.end(), gf().target) != wps.end();
    }

    // In his bedroom upstairs, in front of him where he wakes: he sees the player and runs at
    // him until he is close enough to strike.
    void chased_until_caught() {
        ASSERT_TRUE(play("teleport 7 3.8 -3"));
        ASSERT_TRUE(run_until(
            *e, [&] { return gf().sees_player_ID == 2; }, 1));
        const float from = flat_distance(gf().object().position(), player().position());
        const double seen_at = e->time().time;
        while (reach().captures_counter == 0) {
            ASSERT_EQ(gf().target, &player());
            ASSERT_FLOAT_EQ(gf().agent->speed, gf().chase_speed);
            ASSERT_LT(e->time().time - seen_at, 20) << "never caught";
            e->tick(kFrame);
        }
        EXPECT_LT(flat_distance(gf().object().position(), player().position()), from - 0.5f);
        EXPECT_TRUE(gf().agent->isStopped);
        EXPECT_FALSE(reach().object().get<Collider>()->enabled());
        EXPECT_TRUE(hub().block_all_control);
    }
    void caught_to_the_menu() {
        chased_until_caught();
        ASSERT_TRUE(run_until(
            *e, [&] { return menu_up(); }, 5.5));
    }
};

// From the strike on, the capture cannot be left: Escape opens no pause and its save keeps the
// capture pending, a quit brings the menu back, and the menu brought back saves nothing before
// he is placed.
TEST_F(CaptureInTheHouse, EscapeAndAQuitDuringTheCaptureComeBackToItsMenu) {
    open(true);
    enter_the_house(12);
    chased_until_caught();
    ASSERT_TRUE(play("key Escape"));
    EXPECT_FALSE(menu().menu_On);
    EXPECT_FALSE(shown("Ingame_menu_prefab"));
    EXPECT_EQ(e->time_scale(), 1);
    EXPECT_EQ(store().GetInt("Capture_pending"), 1);
    EXPECT_FALSE(store().HasUnsavedChanges());
    run_seconds(*e, 1);
    e->shutdown();  // the window closed mid-capture
    const Vec3 saved{store().GetFloat("Grandfather_pos_X"), store().GetFloat("Grandfather_pos_Y"),
                     store().GetFloat("Grandfather_pos_Z")};
    EXPECT_EQ(store().GetInt("Capture_pending"), 1);

    open(true);
    e->load_scene_now(1);
    e->tick(kFrame);
    EXPECT_TRUE(menu_up());
    EXPECT_EQ(e->time_scale(), 0);
    EXPECT_EQ(controls_shown(), 0);
    EXPECT_EQ(e->ui().find_button(e->scene(), "BUTTON_Pause"), nullptr);
    EXPECT_FLOAT_EQ(store().GetFloat("Grandfather_pos_X"), saved.x);
    EXPECT_FLOAT_EQ(store().GetFloat("Grandfather_pos_Z"), saved.z);
    EXPECT_LT(flat_distance(gf().object().position(), saved), 0.05f);
    // Escape over the restored menu keeps it, and him where he was.
    ASSERT_TRUE(play("key Escape"));
    EXPECT_FALSE(menu().menu_On);
    EXPECT_EQ(store().GetInt("Capture_pending"), 1);
    EXPECT_FLOAT_EQ(store().GetFloat("Grandfather_pos_X"), saved.x);
}

struct OneMoreTry {
    const char* name;
    int money;
    const char* button;
    int paid;
};

// One more try, for coins or for a video: every commit from the tap on holds the capture
// either still pending and unpaid or over, paid, the cage shut and the player in it; after it
// he is put at an after-capture point, rests a second and walks back on patrol.
TEST_F(CaptureInTheHouse, OneMoreTryIsSavedWholeAndSendsHimBackOnPatrol) {
    const OneMoreTry cases[] = {{"for coins", 12, "Button_Buy_one_more_try", 10},
                                {"for a video", 3, "Button_View_ad_to_one_more_try", 0}};
    for (const OneMoreTry& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        enter_the_house(c.money);
        caught_to_the_menu();
        ASSERT_EQ(store().GetInt("Capture_pending"), 1);
        EXPECT_EQ(controls_shown(), 0);
        std::vector<std::string> torn;
        store().set_commit_listener([&](const SaveStore& s) {
            const bool over = s.GetInt("Capture_pending") == 0;
            const bool paid = s.GetInt("Money") == c.money - c.paid;
            const bool shut = s.GetInt("Cage_open") == 0;
            const bool caged =
                flat_distance({s.GetFloat("Player_pos_X"), 0, s.GetFloat("Player_pos_Z")},
                              kInTheCage) < 0.3f;
            if ((c.paid > 0 && paid != over) || shut != over || caged != over)
                torn.push_back("pending " + std::to_string(s.GetInt("Capture_pending")) +
                               ", coins " + std::to_string(s.GetInt("Money")) + ", cage open " +
                               std::to_string(s.GetInt("Cage_open")) + ", player at " +
                               std::to_string(s.GetFloat("Player_pos_X")));
        });
        ASSERT_TRUE(play(std::string("tap ") + c.button));
        if (c.paid == 0) e->run_frames(static_cast<int>(kWholeVideo * 60));
        ASSERT_FALSE(menu_up());
        store().set_commit_listener({});
        for (const auto& t : torn) ADD_FAILURE() << "a commit held half a try: " << t;
        EXPECT_EQ(store().GetInt("Capture_pending"), 0);
        EXPECT_EQ(store().GetInt("Money"), c.money - c.paid);
        EXPECT_FALSE(store().HasUnsavedChanges());

        Grandfather& g = gf();
        bool at_a_point = false;
        for (GameObject* p : g.mob_after_capture_points_AR)
            at_a_point |= flat_distance(g.object().position(), p->position()) < 0.1f;
        EXPECT_TRUE(at_a_point);
        EXPECT_EQ(g.sees_player_ID, 0);
        EXPECT_FALSE(g.agent->enabled());
        run_seconds(*e, 1.1);
        EXPECT_TRUE(g.agent->enabled());
        run_seconds(*e, 1.5);
        EXPECT_GT(glm::length(g.agent->velocity()), 0.1f);
        EXPECT_FLOAT_EQ(g.agent->speed, g.walk_speed);
        EXPECT_TRUE(heads_for_a_waypoint());
        EXPECT_LT(flat_distance(player().position(), kInTheCage), 0.3f);
        EXPECT_FALSE(hub().block_all_control);
        EXPECT_GT(controls_shown(), 0);
        EXPECT_NE(e->ui().find_button(e->scene(), "BUTTON_Pause"), nullptr);
    }
}

// In the cage he leaves the player alone; the panel's three marked buttons, pressed at its
// viewpoint, open it, the camera comes back to the body, and out of the cage he chases again.
TEST_F(CaptureInTheHouse, TheCageOpenedByItsPanelSetsHimOnThePlayerAgain) {
    open();
    enter_the_house(12);
    caught_to_the_menu();
    ASSERT_TRUE(play("tap Button_Buy_one_more_try\nwait 2"));
    ASSERT_FALSE(hub().block_all_control);

    ASSERT_TRUE(play("approach Grandfather\nwait 1"));
    EXPECT_EQ(gf().sees_player_ID, 0) << "a caged player is not seen";
    EXPECT_FLOAT_EQ(gf().agent->speed, gf().walk_speed);

    GameObject& camera = *hub().player_camera;
    const Vec3 on_body = camera.local_position;
    ASSERT_TRUE(play("approach Cage_panel_point\nprompt Cage_panel_point\nwait 1"));
    const Cage_puzzle& panel = *e->scene().find_any("Cage_panel_camera_point")->get<Cage_puzzle>();
    std::string presses;
    for (size_t i = 0; i < panel.bools_AR.size(); ++i)
        if (panel.bools_AR[i]) presses += "press Cage_panel_buttons/" + std::to_string(i) + "\n";
    ASSERT_TRUE(play(presses + "expect key Cage_open == 1\nwait 1.5"));
    EXPECT_LT(glm::length(camera.local_position - on_body), 1e-3f);
    EXPECT_FALSE(hub().block_all_control);
    EXPECT_TRUE(play("expect field Cage_door.Door.open == true"));

    ASSERT_TRUE(play("approach Grandfather\nwait 1"));
    EXPECT_EQ(gf().sees_player_ID, 2);
    EXPECT_EQ(gf().target, &player());
    EXPECT_FLOAT_EQ(gf().agent->speed, gf().chase_speed);
}

// Starting over ends the run: the reset after the game-over panel leaves no capture pending,
// so the next game starts free.
TEST_F(CaptureInTheHouse, StartingOverLeavesNoCapturePending) {
    open();
    enter_the_house(3);
    store().SetInt("No_ads", 1);
    caught_to_the_menu();
    ASSERT_EQ(store().GetInt("Capture_pending"), 1);
    ASSERT_TRUE(play("tap Button_Start_over"));
    EXPECT_FALSE(menu_up());
    EXPECT_TRUE(shown("Game_over_prefab"));
    run_seconds(*e, 5.2);
    EXPECT_EQ(e->active_scene_index(), 0);
    EXPECT_EQ(store().GetInt("Capture_pending"), 0);
}

}  // namespace
}  // namespace hh
