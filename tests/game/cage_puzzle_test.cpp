#include <gtest/gtest.h>

#include <set>

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "game/interaction/Door.h"
#include "game/puzzles/Cage_puzzle.h"
#include "game/puzzles/Cage_puzzle_button.h"
#include "grandfather_ward.h"
#include "scenes/puzzle_props.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::PlayerScene;
using testing::run_seconds;
using testing::run_until;
using testing::WardEngine;

// A copy of the marked indices, so a test can compare it with a later drawing or walk through it
// while the puzzle changes.
std::set<size_t> marked(const Cage_puzzle& p) {
    std::set<size_t> out;
    for (size_t i = 0; i < p.bools_AR.size(); ++i)
        if (p.bools_AR[i]) out.insert(i);
    return out;
}

size_t first_unmarked(const Cage_puzzle& p) {
    for (size_t i = 0; i < p.bools_AR.size(); ++i)
        if (!p.bools_AR[i]) return i;
    // Failing here is clearer than returning an index that matches no button.
    throw std::runtime_error("every button is marked");
}

// ---- marking ----

// A panel of COUNT bare buttons on an object that starts switched off, as in the scene.
struct BarePanel {
    // The scene builder captures this and count, and it runs inside the constructor, since the
    // scene is loaded there; p is set by the time the constructor returns.
    std::unique_ptr<Engine> e;
    Cage_puzzle* p = nullptr;

    explicit BarePanel(int count, std::uint64_t seed = 1) {
        e = std::make_unique<Engine>(testing::quiet_config(seed));
        e->register_scene(0, "test", [this, count](Scene& s) {
            GameObject& o = s.create("Panel");
            p = &o.add<Cage_puzzle>();
            for (int i = 0; i < count; ++i) {
                // The name is the button's index in buttons_AR, and the puzzle identifies a button
                // by that number.
                GameObject& b = s.create(std::to_string(i), &o);
                b.add<BoxCollider>();
                p->buttons_AR.push_back(&b);
            }
            // Done last, so that the first switch_on is a real change from off to on, which is
            // what draws the marks.
            o.SetActive(false);
        });
        e->load_scene_now(0);
    }
    void switch_on() { p->object().SetActive(true); }
    void switch_off() { p->object().SetActive(false); }
};

TEST(CagePanel, MarksThreeDistinctButtonsEachTimeItComesOn) {
    for (int count : {3, 4, 9}) {
        SCOPED_TRACE(count);
        // The count doubles as the random seed, which keeps the draws the same from run to run.
        BarePanel panel(count, static_cast<std::uint64_t>(count));
        std::set<std::set<size_t>> drawn;
        for (int round = 0; round < 20; ++round) {
            panel.switch_on();
            EXPECT_EQ(panel.p->bools_AR.size(), static_cast<size_t>(count));
            EXPECT_EQ(panel.p->Marked_count(), 3);
            drawn.insert(marked(*panel.p));
            panel.switch_off();
        }
        // Three buttons allow a single drawing, so variety is asked for from four up, where there
        // are 4 possible sets, and 84 for nine buttons.
        if (count > 3) {
            EXPECT_GT(drawn.size(), 1u) << "a new drawing, not the old marks kept";
        }
    }
}

TEST(CagePanel, WithFewerThanThreeButtonsItMarksNoneAndSaysSo) {
    for (int count : {0, 1, 2}) {
        SCOPED_TRACE(count);
        BarePanel panel(count);
        // Cleared so that the message found below must come from this switching on.
        panel.e->log().clear();
        panel.switch_on();  // returns: no endless search for a third button
        EXPECT_EQ(panel.p->Marked_count(), 0);
        bool said = false;
        for (const auto& line : panel.e->log().lines())
            said |= line.find("three are needed") != std::string::npos;
        EXPECT_TRUE(said);
    }
}

// ---- pressing ----

// The house's cage around the player, who stands inside facing its panel.
struct CageTest : ::testing::Test, PlayerScene {
    puzzle_props::Cage cage;

    void build_cage() {
        build([this](Scene& s, PlayerScene& ps) {
            cage = puzzle_props::cage(s, "Cage", {0.1f, 0, -0.1f}, ps.ui.hub);
        });
        frames(2);
    }
    Cage_puzzle& p() { return *cage.puzzle; }
    GameObject& button(size_t i) { return *cage.buttons[i]; }
    // A pressed button moves along its local z; a small threshold is used instead of comparing
    // with zero.
    bool sunk(size_t i) { return button(i).local_position.z > 0.005f; }
    // A found button has its collider switched off, which is what stops touches from reaching it
    // again.
    bool pressable(size_t i) { return button(i).get<Collider>()->enabled(); }
    // Goes straight to the puzzle, past touch input and the camera, so the panel need not be in
    // view.
    void press(size_t i, int finger = 0) { p().Press_button(finger, button(i)); }
    void lift(int finger = 0) { p().Release_finger(finger); }
    void tap(size_t i) {
        press(i);
        lift();
    }
    // Valid for the camera's present pose, so it is worked out right before the touch.
    Vec2 on_screen(size_t i) {
        const Vec3 at = ui.camera->get<Camera>()->WorldToScreenPoint(button(i).position());
        return {at.x, at.y};
    }
    void go_to_panel() {
        ok("approach Cage_panel_point");
        ok("prompt Cage_panel_point");
        // Gives the camera time to reach the panel before positions on screen are computed.
        seconds(0.7);
    }
};

TEST_F(CageTest, TheThreeMarkedButtonsOpenTheCageAndAFourthAfterTwoPutsThePanelBack) {
    build_cage();
    p().object().SetActive(true);
    const std::set<size_t> marks = marked(p());
    ASSERT_EQ(marks.size(), 3u);
    // The set is copied to a vector so that the marks can be picked by number; they come in
    // ascending order.
    const std::vector<size_t> m(marks.begin(), marks.end());
    const size_t other = first_unmarked(p());

    // An unmarked button before two are found is only a click, and springs back.
    tap(other);
    EXPECT_EQ(p().checker, 0);
    EXPECT_FALSE(sunk(other));
    EXPECT_EQ(p().button_sound->play_count(), 1);

    // A found button stays in and cannot be pressed again.
    tap(m[0]);
    tap(m[1]);
    EXPECT_EQ(p().checker, 2);
    EXPECT_TRUE(sunk(m[0]) && sunk(m[1]));
    EXPECT_FALSE(pressable(m[0]) || pressable(m[1]));
    EXPECT_EQ(p().button_ON_sound->play_count(), 2);

    // Wrong after two: everything comes back up, and the marks stay.
    tap(other);
    // The count falls from 2 to 0, and the two found buttons rise and get their colliders back, so
    // all three must be pressed again.
    EXPECT_EQ(p().checker, 0);
    EXPECT_EQ(p().button_OFF_sound->play_count(), 1);
    for (size_t i = 0; i < cage.buttons.size(); ++i) {
        EXPECT_FALSE(sunk(i)) << i;
        EXPECT_TRUE(pressable(i)) << i;
    }
    EXPECT_EQ(marked(p()), marks);

    // Written first so that the 1 read below can come only from solving the puzzle.
    store().SetInt("Cage_open", 0);
    for (size_t i : m) tap(i);
    EXPECT_EQ(store().GetInt("Cage_open"), 1);
    // Solving also saves the store, so an open cage does not wait for a later save.
    EXPECT_FALSE(store().HasUnsavedChanges());
    EXPECT_TRUE(cage.door_behaviour->open);
    EXPECT_FALSE(cage.interaction_point->active_self());
    EXPECT_EQ(p().lock_open_sound->play_count(), 1);
    EXPECT_EQ(e->device().vibrations(), 1);
}

TEST_F(CageTest, ComingOnAgainDrawsAfreshWithNothingLeftPressed) {
    build_cage();
    p().object().SetActive(true);
    // One found button leaves something to undo: a sunk button, a disabled collider and a count of
    // 1.
    tap(*marked(p()).begin());
    ASSERT_EQ(p().checker, 1);
    p().object().SetActive(false);
    p().object().SetActive(true);
    EXPECT_EQ(p().checker, 0);
    EXPECT_EQ(p().Marked_count(), 3);
    for (size_t i = 0; i < cage.buttons.size(); ++i) {
        EXPECT_FALSE(sunk(i)) << i;
        EXPECT_TRUE(pressable(i)) << i;
    }
}

TEST_F(CageTest, AButtonHeldByTwoFingersComesUpWhenTheLastLifts) {
    build_cage();
    p().object().SetActive(true);
    // Both buttons must be unmarked, as a marked one would stay in after the fingers lift. The
    // search for the second needs another unmarked button further along the panel.
    const size_t a = first_unmarked(p());
    size_t b = a + 1;
    while (p().bools_AR[b]) ++b;

    press(a, 0);
    press(a, 1);
    lift(0);
    EXPECT_TRUE(sunk(a)) << "the other finger still holds it";
    lift(1);
    EXPECT_FALSE(sunk(a));

    // Two buttons under two fingers: neither stays in.
    press(a, 0);
    // The fingers lift in the reverse order of pressing, and no button may be left recorded as
    // pressed afterwards.
    press(b, 1);
    lift(1);
    lift(0);
    EXPECT_FALSE(sunk(a));
    EXPECT_FALSE(sunk(b));
    EXPECT_EQ(p().pressed_button, nullptr);
}

TEST_F(CageTest, AColliderThatIsNotANumberedButtonOfThePanelIsRefusedWithALogLine) {
    build_cage();
    p().object().SetActive(true);
    // Two refusals: one name is not a number, the other is a number on an object outside the
    // panel's list. Both are children of button 0, so having a real button as parent is not
    // enough.
    GameObject& lid = scene().create("lid", &button(0));
    GameObject& stray = scene().create("12", &button(0));
    for (GameObject* o : {&lid, &stray}) {
        SCOPED_TRACE(o->name);
        e->log().clear();
        p().Press_button(0, *o);
        EXPECT_EQ(p().pressed_button, nullptr);
        EXPECT_EQ(p().button_sound->play_count() + p().button_ON_sound->play_count(), 0);
        ASSERT_FALSE(e->log().lines().empty());
        EXPECT_NE(e->log().lines().back().find("no button " + o->name), std::string::npos);
    }
}

TEST_F(CageTest, TheCageIsOpenedByTouchesAtThePanelsViewpoint) {
    build_cage();
    go_to_panel();
    ASSERT_TRUE(cage.camera_point->active_self());
    ASSERT_TRUE(p().is_active_and_enabled());
    store().SetInt("Cage_open", 0);
    // The marks are copied before the first touch, so the third press, which ends the puzzle, does
    // not disturb the loop.
    for (size_t i : marked(p())) {
        // Press and release fall in separate frames, as with a real finger.
        e->input().touch_down(0, on_screen(i));
        frames(1);
        e->input().touch_up(0);
        frames(1);
    }
    EXPECT_EQ(store().GetInt("Cage_open"), 1);
    EXPECT_FALSE(cage.camera_point->active_self()) << "the camera came back";
    EXPECT_FALSE(hub().button_back_from_puzzle->active_self());
}

// Every button of the panel, tapped with a finger at its viewpoint, is the panel's alone (the
// panel's own prompt is out of play there), and the way back puts the camera on the body and
// the prompts back, whichever button it was.
TEST_F(CageTest, AnyButtonTappedAtTheViewpointIsThePanelsAndTheWayBackLeadsToTheBody) {
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        build_cage();
        store().SetInt("Cage_open", 0);
        const Vec3 on_body = ui.camera->local_position;
        go_to_panel();
        ASSERT_EQ(p().checker, 0);
        EXPECT_FALSE(prompt_shown("Cage_panel_point"));
        e->input().touch_down(0, on_screen(i));
        frames(1);
        e->input().touch_up(0);
        frames(1);
        EXPECT_EQ(p().button_sound->play_count() + p().button_ON_sound->play_count(), 1);
        seconds(0.7);
        ok("tap Button_Return_camera");
        seconds(0.7);
        EXPECT_LT(glm::length(ui.camera->local_position - on_body), 1e-3f);
        EXPECT_FALSE(hub().block_all_control);
        EXPECT_TRUE(prompt_shown("Cage_panel_point"));
    }
}

// ---- with the grandfather ----

TEST(CageAndGrandfather, AfterACaptureHeSeesThePlayerAgainOnlyOnceThePanelIsSolved) {
    WardEngine w;
    w.plan.player_at = {0, 0.9f, 0.62f};
    w.plan.waypoints = {{"WP_hall", {5, 0, 5}, 0}, {"WP_kitchen", {-5, 0, 5}, 1}};
    puzzle_props::Cage cage;
    w.plan.extra = [&cage](Scene& s) {
        cage = puzzle_props::cage(s, "Cage", {-10.1f, 0, -9.9f}, nullptr);
    };
    w.load();
    // Links the attack to the cage, so that a capture can lock it again.
    w.w.g.attack->_Cage_puzzle = cage.puzzle;
    // The cage was built with no hub, so its camera point is listed here by hand; the check after
    // the purchase expects it to be off.
    w.w.hub->objects_for_dis_when_cam_return_AR.push_back(cage.camera_point);
    // Money for the extra try bought below, set before he catches the player and the menu opens.
    w.e->store().SetInt("Money", 10);
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.w.menu.menu->active_self(); }, 5.5));
    w.w.shop->Button_Buy_one_more_try();
    w.e->tick(kFrame);
    EXPECT_EQ(w.e->store().GetInt("Cage_open"), 0);
    EXPECT_FALSE(cage.door_behaviour->open);
    EXPECT_TRUE(cage.interaction_point->active_self());
    EXPECT_FALSE(cage.camera_point->active_self()) << "as the scene had it";

    Grandfather& g = w.gf();
    // A fixed point 3 units ahead of him and 0.9 up. Both checks use it, so the player stands in
    // the same place whether the cage is locked or open.
    const Vec3 in_his_view = g.object().position() + g.object().forward() * 3.0f + Vec3{0, 0.9f, 0};
    // Moves the player there, then runs until he sees the player or the time is up.
    auto seen_within = [&](double seconds) {
        w.w.put_player(in_his_view);
        return run_until(
            *w.e, [&] { return g.sees_player_ID == 2; }, seconds);
    };
    run_seconds(*w.e, 1.5);
    EXPECT_FALSE(seen_within(0.5)) << "locked in";

    // Each capture draws a new three; the player finds them at the panel.
    cage.camera_point->SetActive(true);
    Cage_puzzle& p = *cage.puzzle;
    // Switching on the camera point brought the panel on with it, so the marks are fresh.
    ASSERT_EQ(p.Marked_count(), 3);
    for (size_t i : marked(p)) {
        p.Press_button(0, *cage.buttons[i]);
        p.Release_finger(0);
    }
    EXPECT_EQ(w.e->store().GetInt("Cage_open"), 1);
    EXPECT_FALSE(w.e->store().HasUnsavedChanges());
    EXPECT_TRUE(seen_within(1.0));
}

}  // namespace
}  // namespace hh
