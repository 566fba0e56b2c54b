#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/interaction/Inspection_obj.h"
#include "game/interaction/Interaction_TRIG.h"
#include "game/interaction/Objects_inspection.h"
#include "game/interaction/Place_to_hide.h"
#include "game/player/PhisController.h"
#include "game/pursuers/Grandfather.h"
#include "scenes/player_interface.h"
#include "scenes/props.h"
#include "scenes/world_builder.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

// The camera stands at (0, 1.6, 0) looking along +Z; the interaction volume reaches 1.7 ahead.
constexpr float kEye = 1.6f;

struct InteractionTest : ::testing::Test, PlayerScene {
    // The two frames let entering or leaving the volume take effect, so a caller can read the
    // prompts straight after the call.
    void move(const std::string& name, Vec3 to) {
        object(name).local_position = to;
        frames(2);
    }
    // Gives "none" for an object without a prompt, so a mismatch prints two readable names and no
    // null pointer is followed.
    std::string prompt_name(const std::string& name) {
        GameObject* p = prompt_of(name);
        return p ? p->name : "none";
    }
    // A real finger on the middle of the prompt's rectangle, down and up again.
    void finger_tap(GameObject& prompt) {
        const Vec2 at = e->ui().rect_of(prompt).center();
        // Press and release get a frame each, so the interface sees them as two separate events.
        e->input().touch_down(0, at);
        frames(1);
        e->input().touch_up(0);
        frames(1);
    }
    int money() { return store().GetInt("Money"); }
};

TEST_F(InteractionTest, PromptsGoOutInPoolOrderAndAnObjectLeftWithoutOneWaitsToReenter) {
    // One coin more than there are prompts, side by side within reach.
    constexpr int kPool = PlayerInterface::kPrompts;
    std::vector<std::string> coins;
    // The bound is inclusive, which makes kPool + 1 coins and leaves exactly one without a prompt.
    for (int i = 0; i <= kPool; ++i) coins.push_back("Coin_" + std::to_string(i));
    build([&](Scene& s, PlayerScene&) {
        for (size_t i = 0; i < coins.size(); ++i)
            props::coin(s, coins[i], {static_cast<float>(i) * 3, 0.05f, 20});
    });
    // The coins start at z 20, far beyond the reach of 1.7, so the order of entry is set by the
    // moves below and not by the build.
    frames(2);
    // Spreads the coins from x -0.6 to 0.6 at z 1. Since move() runs frames for one coin before
    // the next is placed, coin 0 enters first and takes prompt 0, coin 1 takes prompt 1, and so on
    // until the pool is empty.
    for (size_t i = 0; i < coins.size(); ++i)
        move(coins[i], {-0.6f + 1.2f * static_cast<float>(i) / kPool, 1, 1});
    for (int i = 0; i < kPool; ++i)
        EXPECT_EQ(prompt_name(coins[static_cast<size_t>(i)]),
                  "Button_function_" + std::to_string(i));
    const std::string& last = coins.back();
    EXPECT_EQ(prompt_name(last), "none");

    // Coin 1 leaves and frees prompt 1. The last coin is inside already, and since prompts are
    // given out on entry, it stays without one.
    move(coins[1], {0, 1, 10});
    EXPECT_EQ(prompt_name(coins[1]), "none");
    EXPECT_FALSE(object("Button_function_1").active_self());
    EXPECT_EQ(prompt_name(last), "none") << "a free prompt does not go to one already inside";

    // Going out and coming back makes a new entry. Prompt 1 is the one free at that moment, so the
    // name shows that the freed prompt is reused.
    move(last, {0, 1, 10});
    move(last, {0.5f, 1, 1});
    EXPECT_EQ(prompt_name(last), "Button_function_1");
}

TEST_F(InteractionTest, AnObjectHoldsOnePromptHoweverManyOfItsCollidersEnter) {
    build([](Scene& s, PlayerScene&) {
        GameObject& shelf = props::coin(s, "Shelf", {0, 1, 10});
        // Gives the shelf a second collider, centred 2 units to the side, so one object can report
        // more than one entry and exit.
        shelf.add<BoxCollider>().center = {2, 0, 0};
    });
    frames(2);
    move("Shelf", {0, 1, 1});
    ASSERT_NE(prompt_of("Shelf"), nullptr);
    // Counts over the whole pool, because prompt_of() returns a single prompt and would not reveal
    // a second one taken by the same object.
    int active = 0;
    for (GameObject* p : ui.prompts) active += p->active_self() ? 1 : 0;
    EXPECT_EQ(active, 1);
    // Leaving has to release everything the shelf took, so the whole pool must be inactive again.
    move("Shelf", {0, 1, 10});
    for (GameObject* p : ui.prompts) EXPECT_FALSE(p->active_self()) << p->name;
}

TEST_F(InteractionTest, APromptWhoseObjectWasDestroyedServesTheNextOneSafely) {
    build([](Scene& s, PlayerScene&) {
        props::coin(s, "Coin_a", {0, 1, 1});
        props::coin(s, "Coin_b", {0, kEye, 10});
    });
    frames(5);
    // The pointer is kept because the coin's name is no use for finding the prompt once the coin
    // is destroyed. The prompt itself belongs to the pool and outlives it.
    GameObject* prompt = prompt_of("Coin_a");
    ASSERT_NE(prompt, nullptr);
    scene().destroy(object("Coin_a"));
    frames(2);
    EXPECT_FALSE(prompt->active_self());
    // Its first check aims at the object it served before, which is gone.
    move("Coin_b", {0, kEye, 1.2f});
    EXPECT_EQ(prompt_of("Coin_b"), prompt);
    // Time for another check, now aimed at Coin_b, which sits at eye height with nothing in front
    // of it.
    frames(3);
    EXPECT_TRUE(prompt_shown("Coin_b"));
}

TEST_F(InteractionTest, APickupTakenThroughItsPromptGivesThePromptBackAtOnce) {
    build([](Scene& s, PlayerScene&) { props::coin(s, "Coin_0", {0, 0.05f, 1}); });
    // The coin's own key starts at 1 and the pickup sets it to 0, while Money rises to 1.
    store().SetInt("Coin_0", 1);
    ok("approach Coin_0");
    GameObject* prompt = prompt_of("Coin_0");
    ASSERT_NE(prompt, nullptr);
    ok("prompt Coin_0");
    // The test has not moved the coin out of reach, so the prompt's release must come from the
    // pickup itself.
    EXPECT_EQ(prompt_of("Coin_0"), nullptr);
    EXPECT_FALSE(prompt->active_self());
    EXPECT_EQ(money(), 1);
    EXPECT_EQ(store().GetInt("Coin_0"), 0);
    EXPECT_EQ(object("Coin_0").layer, interaction_layers::kTaken);
}

TEST_F(InteractionTest, AWallHidesThePromptWhichThenTakesNoTapsUntilThePlayerSeesAround) {
    build([](Scene& s, PlayerScene&) {
        props::coin(s, "Coin_0", {0, kEye, 1.4f});
        // The wall stands at z 0.9, between the camera at 0 and the coin at 1.4. It blocks the
        // view but not the volume, so the coin still gets a prompt, with its image hidden.
        build::solid_box(s, "Wall", {0, kEye, 0.9f}, {0.6f, 0.6f, 0.1f}, build::plain({}));
    });
    frames(10);
    GameObject* prompt = prompt_of("Coin_0");
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt_shown("Coin_0"));
    // run() hands back the refusal as text instead of failing the test. The finger tap below then
    // tries the same thing through touch input, without the command's own check.
    const auto refused = run("prompt Coin_0");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("hidden"), std::string::npos) << *refused;
    finger_tap(*prompt);
    EXPECT_EQ(money(), 0) << "the hidden image is the prompt's only tappable part";

    object("Wall").SetActive(false);  // as if the player stepped around it
    frames(3);                        // one check, 0.05 s
    EXPECT_TRUE(prompt_shown("Coin_0"));
    // The same tap now pays one coin, which shows that the earlier one failed because of the
    // hidden image and not because it missed.
    finger_tap(*prompt);
    EXPECT_EQ(money(), 1);
}

TEST_F(InteractionTest, BeyondTheRaysFiveUnitsThePromptKeepsWhatItShowedLast) {
    build([](Scene& s, PlayerScene& t) {
        auto* volume = t.ui.interaction->object().get<BoxCollider>();
        // A box of length 20 centred at 10 spans 0 to 20 ahead. The usual reach of 1.7 is shorter
        // than the ray, so without this no object could be inside the volume and beyond the ray at
        // once.
        volume->center = {0, 0, 10};
        volume->size = {4, 4, 20};
        props::coin(s, "Coin_0", {0, kEye, 4});
        build::solid_box(s, "Wall", {0, kEye, 3}, {1, 1, 0.1f}, build::plain({}));
    });
    frames(10);
    EXPECT_FALSE(prompt_shown("Coin_0"));
    // No frames run between removing the wall and moving the coin. A check with the coin still at
    // z 4 and the view clear would show the prompt and spoil the case.
    object("Wall").SetActive(false);
    move("Coin_0", {0, kEye, 7});
    frames(10);
    EXPECT_FALSE(prompt_shown("Coin_0")) << "the ray of 5 units hits nothing and changes nothing";
    // At 4.5 the coin is within the ray's 5 units again, so the next check hits it and updates the
    // image.
    move("Coin_0", {0, kEye, 4.5f});
    frames(3);
    EXPECT_TRUE(prompt_shown("Coin_0"));
}

TEST_F(InteractionTest, TheRayComparesWhatItHitsByNameAndPassesThroughTriggerVolumes) {
    struct Case {
        const char* in_front;
        bool trigger;
        bool shown;
    };
    // A solid box sharing the coin's name passes for the coin and shows the prompt, a solid box
    // with another name hides it, and a trigger volume is ignored although its name differs too.
    const Case cases[] = {{"Coin_0", false, true}, {"Box", false, false}, {"Volume", true, true}};
    for (const Case& c : cases) {
        build([&](Scene& s, PlayerScene&) {
            props::coin(s, "Coin_0", {0, kEye, 1.4f});
            const Vec3 at{0, kEye, 1.0f}, size{0.4f, 0.4f, 0.1f};
            if (c.trigger)
                build::trigger_box(s, c.in_front, at, size);
            else
                build::solid_box(s, c.in_front, at, size, build::plain({}));
        });
        frames(10);
        EXPECT_EQ(prompt_shown("Coin_0"), c.shown) << "in front: " << c.in_front;
    }
}

TEST_F(InteractionTest, ThePromptPopsInAndStopsOnceItsScalePassesNinetyFivePercent) {
    build([](Scene& s, PlayerScene&) { props::coin(s, "Coin_0", {0, 1, 1}); });
    // Frames of 0.064 s grow the scale by 0.32 a frame: 0.32, 0.64, 0.96, and no further.
    GameObject* prompt = nullptr;
    // Stops on the tick that hands out the prompt, so the growth is watched from its start.
    for (int i = 0; i < 10 && !prompt; ++i) {
        e->tick(0.064);
        prompt = prompt_of("Coin_0");
    }
    ASSERT_NE(prompt, nullptr);
    auto& pop = *prompt->get<Interection_button>();
    // The limit of 10 ticks makes a growth that does not stop fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 10 && pop.scale_ON; ++i) e->tick(0.064);
    EXPECT_FALSE(pop.scale_ON);
    EXPECT_GT(prompt->local_scale.x, 0.95f);
    EXPECT_LT(prompt->local_scale.x, 1.0f);
    const float stopped = prompt->local_scale.x;
    // One more tick must leave the scale where it stopped, near 0.96, with no final snap to 1.
    e->tick(0.064);
    EXPECT_FLOAT_EQ(prompt->local_scale.x, stopped);
    EXPECT_FLOAT_EQ(prompt->local_scale.z, 0);
    // On screen it has grown with its scale from nothing to its full size, not shrunk away.
    const auto* rt = prompt->get<RectTransform>();
    // The full width in pixels is the distance between the offsets times the canvas scale. At a
    // scale of 0.96 the drawn rectangle should be 96% of it, to within half a pixel.
    const float full = (rt->offset_max.x - rt->offset_min.x) *
                       Ui::root_canvas(*prompt)->scale_for(e->ui().screen_size);
    EXPECT_NEAR(e->ui().rect_of(*prompt).width(), full * stopped, 0.5f);
}

TEST_F(InteractionTest, ThePromptSitsOnItsObjectsScreenPointAndLeavesTheScreenBehindTheCamera) {
    build([](Scene& s, PlayerScene&) { props::coin(s, "Coin_0", {0.3f, kEye - 0.2f, 1.2f}); });
    frames(10);
    GameObject* prompt = prompt_of("Coin_0");
    ASSERT_NE(prompt, nullptr);
    auto* cam = ui.camera->get<Camera>();
    // Both positions are lambdas so that they are worked out afresh after each move.
    auto on_screen = [&] {
        const Vec3 p = cam->WorldToScreenPoint(object("Coin_0").position());
        return Vec2{p.x, p.y};
    };
    auto centre = [&] { return e->ui().rect_of(*prompt).center(); };
    EXPECT_NEAR(centre().x, on_screen().x, 0.5f);
    EXPECT_NEAR(centre().y, on_screen().y, 0.5f);
    move("Coin_0", {-0.4f, kEye + 0.3f, 1.0f});
    EXPECT_NEAR(centre().x, on_screen().x, 0.5f);
    EXPECT_NEAR(centre().y, on_screen().y, 0.5f);

    // Beside the player and a little behind the camera, still inside the volume.
    move("Coin_0", {0.5f, kEye, -0.05f});
    // Getting the same prompt shows that the coin is still inside the volume, so the off-screen
    // position below comes from the coin being behind the camera and not from a released prompt.
    ASSERT_EQ(prompt_of("Coin_0"), prompt);
    const Vec2 c = centre();
    EXPECT_TRUE(c.x < 0 || c.y < 0) << "at " << c.x << ", " << c.y;
    const auto refused = run("prompt Coin_0");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("off screen"), std::string::npos) << *refused;
}

TEST_F(InteractionTest, InspectionHoldsTheObjectTurnsItAndPutsItBackExactly) {
    build([](Scene& s, PlayerScene&) {
        build::solid_box(s, "Table", {0, 0.4f, 1.6f}, {1, 0.8f, 0.6f}, build::plain({}));
        GameObject& box = props::inspectable(s, "Music_box", {0.1f, 0.875f, 1.6f},
                                             {0.2f, 0.15f, 0.15f}, build::plain({}));
        // A tilted start rotation makes the restore meaningful: going back to an upright default
        // would fail the comparison at the end.
        box.local_rotation = math::euler(0, 200, 7);
    });
    ok("approach Music_box");
    GameObject& box = object("Music_box");
    const Vec3 start_position = box.local_position;
    const Quat start_rotation = box.local_rotation;
    auto& inspection = *ui.inspection;
    // The count is taken just before the prompt is used, so sounds played earlier do not matter.
    const int sounds = inspection.take_sound->play_count();

    ok("prompt Music_box");
    EXPECT_TRUE(inspection.rotation_ON);
    EXPECT_TRUE(hub().block_all_control);
    EXPECT_FALSE(rig.controller->canMove);
    EXPECT_TRUE(object("Button_Back_from_inspection").active_self());
    EXPECT_EQ(inspection.take_sound->play_count(), sounds + 1);
    const Vec3 held_at = ui.camera->position() + ui.camera->forward() * 0.5f;
    EXPECT_NEAR(glm::length(box.position() - held_at), 0, 1e-4f);

    // One finger turns it; the held pose must not become the one it goes back to.
    e->input().touch_down(0, {600, 300});
    // A frame after each touch event lets the drag of 40 by 30 pixels be read as movement of a
    // finger already down.
    frames(1);
    e->input().touch_move(0, {640, 330});
    frames(1);
    e->input().touch_up(0);
    frames(1);
    const Quat turned = box.local_rotation;
    EXPECT_GT(math::angle_between(turned * Vec3{0, 0, 1}, ui.camera->forward()), 0.5f);
    // Its prompt is out of play while it is held; a second call still must not take the held
    // pose for the one to go back to.
    ok("expect prompt Music_box false");
    box.get<Inspection_obj>()->Button_function();
    EXPECT_EQ(inspection.inspection_obj_TR, &box);

    ok("tap Button_Back_from_inspection");
    // Compared exactly, without a tolerance, because the saved pose is put back as it was. Had the
    // second Button_function() call saved again, the held pose would turn up here.
    EXPECT_EQ(box.local_position, start_position);
    EXPECT_EQ(box.local_rotation, start_rotation);
    EXPECT_FALSE(inspection.rotation_ON);
    EXPECT_EQ(inspection.inspection_obj_TR, nullptr);
    EXPECT_FALSE(hub().block_all_control);
    EXPECT_TRUE(rig.controller->canMove);
    EXPECT_FALSE(object("Button_Back_from_inspection").active_self());
}

TEST_F(InteractionTest, HidingMovesTheCameraInAndCountsAsHiddenUnlessTheGrandfatherSees) {
    struct Case {
        const char* name;
        int grandfather_sees;  // -1: no grandfather in the scene
        bool hidden;
    };
    // The states 0 and 1 still count as hidden, and so does a scene without him. At 2 the player
    // gets into the wardrobe all the same, but player_hid stays false.
    const Case cases[] = {{"no grandfather", -1, true},
                          {"unaware", 0, true},
                          {"investigating", 1, true},
                          {"sees the player", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build([&](Scene& s, PlayerScene&) {
            props::wardrobe(s, "Wardrobe_0", {0, 0, 2.4f}, 180);
            if (c.grandfather_sees < 0) return;
            GameObject& g = s.create("Grandfather");
            g.tag = "Mob";
            g.local_position = {10, 0, 10};
            g.add<Grandfather>();
        });
        store().SetInt("ghost_mode_ON", 0);
        ok("approach Wardrobe_0");
        // Set after the approach, so frames spent walking there cannot change the state that the
        // prompt meets.
        if (c.grandfather_sees >= 0)
            object("Grandfather").get<Grandfather>()->sees_player_ID = c.grandfather_sees;
        auto& place = *object("Wardrobe_0").get<Place_to_hide>();
        AudioSource& sound = *hub().hiding_sound;
        // The view before hiding, kept to check that the camera comes back to it.
        const Vec3 eye = ui.camera->position();
        const Quat look = ui.camera->rotation();

        ok("prompt Wardrobe_0");
        EXPECT_EQ(hub().player_hid, c.hidden);
        EXPECT_TRUE(hub().block_all_control);
        EXPECT_TRUE(object("Button_Return_camera").active_self());
        EXPECT_TRUE(place.camera_point->active_self());
        EXPECT_FALSE(place.place_collider->enabled());
        EXPECT_EQ(prompt_of("Wardrobe_0"), nullptr) << "its entry is closed while in use";
        EXPECT_EQ(sound.play_count(), 1);
        EXPECT_NEAR(glm::length(ui.camera->position() - eye), 0, 1e-4f) << "fading first";
        // Long enough for the fade to end and the camera to arrive at the hiding place.
        seconds(0.32);
        EXPECT_NEAR(glm::length(ui.camera->position() - place.camera_point->position()), 0, 1e-4f);

        ok("tap Button_Return_camera");
        EXPECT_FALSE(hub().player_hid);
        // Getting out plays the sound a second time if the player counted as hidden. When he was
        // seen, the count stays at the one from getting in.
        EXPECT_EQ(sound.play_count(), c.hidden ? 2 : 1);
        EXPECT_TRUE(place.place_collider->enabled());
        EXPECT_TRUE(hub().block_all_control) << "control comes back with the camera";
        seconds(0.32);
        EXPECT_FALSE(hub().block_all_control);
        EXPECT_NEAR(glm::length(ui.camera->position() - eye), 0, 1e-3f);
        EXPECT_NEAR(
            math::angle_between(ui.camera->rotation() * Vec3{0, 0, 1}, look * Vec3{0, 0, 1}), 0,
            0.05f);
        // The collider is on again, but the wardrobe needs a few frames to enter the volume anew
        // and receive a prompt.
        frames(3);
        EXPECT_TRUE(prompt_of("Wardrobe_0")) << "ready again";
    }
}

}  // namespace
}  // namespace hh
