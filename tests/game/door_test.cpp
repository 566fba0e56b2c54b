#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/save/save_store.h"
#include "game/interaction/Door.h"
#include "game/interaction/Door_interaction_point.h"
#include "scenes/props.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

// A door hinged 2 units ahead of the player, closed across its way (its leaf along +X), and
// keys lying farther off.
struct DoorTest : ::testing::Test, PlayerScene {
    // Filled in again by each build_door call, so references taken from an earlier build must not
    // be kept.
    props::DoorParts parts;

    // The setup callback runs last in the scene's construction and before the two frames, so the
    // door's first frames already see the changed fields.
    void build_door(std::function<void(Door&)> setup = {}) {
        build([this, setup](Scene& s, PlayerScene&) {
            parts = props::swinging_door(s, "Door_basement", {-0.45f, 0, 2}, 0);
            parts.interaction_point->local_rotation = math::euler(0, 180, 0);  // used from -Z
            for (const char* k : {"Key_0_basement", "Key_1_children", "Water_bottle"})
                props::key(s, k, {3, 0.01f, -3});
            if (setup) setup(*parts.behaviour);
        });
        frames(2);
    }
    Door& d() { return *parts.behaviour; }
    float angle() { return d().Current_dist_or_angle(); }
    void use() { ok("prompt Door_basement_interaction_point"); }
    int sound_plays(AudioSource* s) { return s->play_count(); }
    std::vector<std::string> carried() {
        std::vector<std::string> names;
        for (auto* item : inventory().items_in_inventory_LIST) names.push_back(item->name);
        return names;
    }
};

TEST_F(DoorTest, ALockedDoorTakesItsKeyFromAmongOtherItemsThenOpensOnTheNextTap) {
    build_door([](Door& door) { door.distOrAngle = -100; });
    d().obj_for_opening_door = &object("Key_0_basement");
    // The door's key is put in the middle, so the test shows that it is found by identity and not
    // by being first or last.
    for (const char* k : {"Key_1_children", "Key_0_basement", "Water_bottle"})
        inventory().Add_to_inventory(object(k));
    ok("approach Door_basement_interaction_point");

    use();
    EXPECT_TRUE(d().canBeOpenedNow);
    EXPECT_EQ(carried(), (std::vector<std::string>{"Key_1_children", "Water_bottle"}));
    EXPECT_EQ(store().GetInt("Key_0_basement"), 2);
    EXPECT_EQ(down_text(), "You used the key.");
    EXPECT_EQ(e->device().vibrations(), 1);
    EXPECT_EQ(sound_plays(d().useDoorKeySound), 1);
    // Longer than a whole swing takes, so an angle still at 0 means that no motion began, not that
    // it is unfinished.
    seconds(1.5);
    EXPECT_FALSE(d().open);
    EXPECT_NEAR(angle(), 0, 1e-3f) << "the unlocking tap does not move it";

    use();
    EXPECT_TRUE(d().open);
    seconds(1.5);
    // Compared as a difference of angles because -100 and 260 are the same direction and the
    // reading may come as either.
    EXPECT_NEAR(math::delta_angle(angle(), -100), 0, 1e-2f);
    // Still 1 from the unlocking: the tap that opens the door adds no vibration.
    EXPECT_EQ(e->device().vibrations(), 1);
}

TEST_F(DoorTest, ALockedDoorWithoutAKeyOrWithTheKeyMissingSaysClosedAndJerksItsHandle) {
    struct Case {
        const char* name;
        bool key_defined;
        std::vector<std::string> carry;
    };
    // Without a key defined on the door, even carrying Key_0_basement does not open it. The
    // carried list must also come out unchanged in every case, so a refused tap uses up nothing.
    const Case cases[] = {
        {"no key defined, key carried", false, {"Key_0_basement"}},
        {"no key defined, nothing carried", false, {}},
        {"key defined, other items carried", true, {"Key_1_children", "Water_bottle"}},
        {"key defined, nothing carried", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build_door();
        if (c.key_defined) d().obj_for_opening_door = &object("Key_0_basement");
        for (const auto& k : c.carry) inventory().Add_to_inventory(object(k));
        ok("approach Door_basement_interaction_point");
        // Taken before the tap, because the handle is already turned when the tap returns.
        const Quat knob_rest = parts.knob->local_rotation;
        use();
        EXPECT_EQ(down_text(), "Closed!");
        EXPECT_FALSE(d().canBeOpenedNow);
        EXPECT_EQ(sound_plays(d().notOpeningSound), 1);
        // 315 is how a turn of -45 degrees reads on a scale from 0 to 360.
        EXPECT_NEAR(math::euler_angles(parts.knob->local_rotation).z, 315, 1e-3f);
        EXPECT_EQ(carried(), c.carry);
        seconds(0.25);
        EXPECT_EQ(parts.knob->local_rotation, knob_rest) << "back after 0.2 s";
        EXPECT_FALSE(d().open);
    }
}

TEST_F(DoorTest, ClosingPlaysTheCloseSoundAfterItsDelayAndReopeningCancelsIt) {
    build_door([](Door& door) { door.canBeOpenedNow = true; });
    d().Try_to_open_door();
    EXPECT_EQ(sound_plays(d().openSound), 1);
    seconds(1.5);
    d().Try_to_open_door();
    EXPECT_FALSE(d().open);
    // Together with the 0.1 s below, this places the close sound between 0.65 and 0.75 s after the
    // closing tap.
    seconds(0.65);
    EXPECT_EQ(sound_plays(d().closeSound), 0);
    seconds(0.1);
    EXPECT_EQ(sound_plays(d().closeSound), 1);
    seconds(1.5);
    EXPECT_NEAR(angle(), 0, 1e-3f);

    // Opened again before the close sound: no thud while it swings open.
    d().Try_to_open_door();
    seconds(1.5);
    d().Try_to_open_door();
    // Reopening at 0.3 s comes before the sound is due. The further second reaches 1.3 s after the
    // closing tap, when a sound that was not cancelled would have raised the count to 2.
    seconds(0.3);
    d().Try_to_open_door();
    EXPECT_TRUE(d().open);
    seconds(1);
    EXPECT_EQ(sound_plays(d().closeSound), 1);
}

TEST_F(DoorTest, ASecondTapWithinTheWindowReversesTheSwingAndTheWindowEndsTheMotion) {
    build_door([](Door& door) {
        door.canBeOpenedNow = true;
        door.openSpeed = 50;  // 140 degrees take 2.8 s
        door.openClose_time = 1;
    });
    d().Try_to_open_door();
    seconds(0.6);
    const float opened = angle();
    // 0.6 s at 50 degrees a second is 30 degrees; the tolerance leaves room for whole frames.
    EXPECT_NEAR(opened, 30, 1.5f);
    d().Try_to_open_door();
    seconds(0.3);
    EXPECT_LT(angle(), opened) << "it turns back at once";
    EXPECT_GT(angle(), 0);
    d().Try_to_open_door();
    // The door is near 15 degrees when this third tap opens it again. The wait outlasts a full
    // window of 1 s, and even that much time at 50 degrees a second would bring it only to about
    // 65, so it is the window that stops it short of 140.
    seconds(1.1);
    const float after_window = angle();
    seconds(1);
    EXPECT_FLOAT_EQ(angle(), after_window) << "outside its window the door stays where it is";
    EXPECT_FALSE(d().openClose_ON);
    EXPECT_LT(after_window, 140);
}

TEST_F(DoorTest, AnOnlyOpenDoorOpensOnceDropsItsTagAndStaysOpen) {
    GameObject* revealed = nullptr;
    build_door([&](Door& door) {
        door.canBeOpenedNow = true;
        door.onlyOpen = true;
        door.object().tag = "Door";
        revealed = &door.scene().create("Behind_the_door");
        revealed->SetActive(false);
        door.obj_for_enable_after_open = revealed;
    });
    ok("approach Door_basement_interaction_point");
    use();
    EXPECT_TRUE(d().open);
    // Opening takes the permission away again, which is why the later taps are answered with
    // "Closed!" although the door stands open.
    EXPECT_FALSE(d().canBeOpenedNow);
    EXPECT_EQ(d().object().tag, "Untagged");
    EXPECT_TRUE(revealed->active_self());
    // The door lets go of the object once it has been revealed, so it is switched on a single
    // time.
    EXPECT_EQ(d().obj_for_enable_after_open, nullptr);
    seconds(1.5);
    for (int i = 0; i < 2; ++i) {
        use();
        EXPECT_EQ(down_text(), "Closed!");
        seconds(1.5);
        EXPECT_TRUE(d().open);
        EXPECT_NEAR(angle(), 140, 1e-2f);
    }
}

TEST_F(DoorTest, DoorsSwingOrSlideOnAnyAxisTheShortWayRoundAndSnapTheOtherAngles) {
    struct Case {
        const char* name;
        bool slide;
        int axis;
        Vec3 start_euler;
        float dist;
        float expect_open;  // the value along the axis once open
    };
    // The expected value is the start plus the distance, brought into one turn: 350 + 20 = 370
    // reads as 10, and 30 + 60 = 90. In the snapped case the 10 and 5 degrees on the other two
    // axes end at 0.
    const Case cases[] = {
        {"swing about x past 90 degrees", false, 0, {0, 0, 0}, 120, 120},
        {"swing about z", false, 2, {0, 0, 0}, 140, 140},
        {"swing about y from 350 through 0", false, 1, {0, 350, 0}, 20, 10},
        {"swing about y, other angles snapped", false, 1, {10, 30, 5}, 60, 90},
        {"slide along x", true, 0, {0, 0, 0}, 1.2f, 1.2f},
        {"slide along y, backwards", true, 1, {0, 0, 0}, -0.5f, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build([&](Scene& s, PlayerScene&) {
            GameObject& o = s.create("Hatch");
            o.local_position = {5, 1, 5};
            o.local_rotation = math::euler(c.start_euler);
            Door& door = o.add<Door>();
            door.canBeOpenedNow = true;
            door.moveForOpen = c.slide;
            door.doorXYZ_012 = c.axis;
            door.distOrAngle = c.dist;
            // Both speeds finish inside the one second waited below: 1.2 units at 2 a second take
            // 0.6 s, and 140 degrees at 150 a second take 0.93 s.
            door.openSpeed = c.slide ? 2 : 150;
        });
        frames(2);
        GameObject& hatch = object("Hatch");
        Door& door = *hatch.get<Door>();
        const Vec3 closed_position = hatch.local_position;
        const float closed = door.Current_dist_or_angle();
        door.Try_to_open_door();
        frames(2);
        // A plain subtraction would take the step from 350 to 10 for -340, a turn the wrong way.
        const float moved = c.slide ? door.Current_dist_or_angle() - closed
                                    : math::delta_angle(closed, door.Current_dist_or_angle());
        // The product is positive when both signs agree, so the same check serves the door that
        // slides by -0.5.
        EXPECT_GT(moved * c.dist, 0) << "it sets off toward its open side the short way";
        seconds(1);
        if (c.slide) {
            Vec3 want = closed_position;
            want[c.axis] += c.expect_open;
            EXPECT_NEAR(glm::length(hatch.local_position - want), 0, 1e-4f);
        } else {
            Vec3 want{0, 0, 0};
            want[c.axis] = c.expect_open;
            // Compares where a rotated vector points and not the angles themselves, since 120
            // degrees about x can also be written as 60, 180, 180. The vector lies on none of the
            // three axes, so a turn about any of them moves it.
            EXPECT_NEAR(math::angle_between(hatch.local_rotation * Vec3{1, 1, 1},
                                            math::euler(want) * Vec3{1, 1, 1}),
                        0, 0.05f);
        }
        door.Try_to_open_door();
        seconds(1);
        if (c.slide)
            EXPECT_NEAR(glm::length(hatch.local_position - closed_position), 0, 1e-4f);
        else
            EXPECT_NEAR(math::delta_angle(door.Current_dist_or_angle(), door.startDistOrAngle), 0,
                        1e-2f);
    }
}

TEST_F(DoorTest, TheMovementSoundPlaysWhileTheDoorMovesAndPausesWhenItStops) {
    build_door([](Door& door) { door.canBeOpenedNow = true; });
    AudioSource& creak = *d().moveOrRotSound;
    d().Try_to_open_door();
    seconds(0.5);
    EXPECT_TRUE(creak.isPlaying());
    seconds(1);  // open after 0.93 s, still inside its window
    // The window is still running while the sound has stopped, so the sound follows the motion and
    // not the window. A play count of 1 shows that it is not started afresh each frame.
    EXPECT_TRUE(d().openClose_ON);
    EXPECT_FALSE(creak.isPlaying());
    EXPECT_EQ(creak.play_count(), 1);
}

TEST_F(DoorTest, AnAxisOutsideZeroToTwoLeavesDoorAndHandleStillButTheDoorStillToggles) {
    // 3 and -1 lie just outside the valid axes 0 to 2, one on each side, and both must be passed
    // over without touching a rotation.
    build_door([](Door& door) {
        door.canBeOpenedNow = true;
        door.doorXYZ_012 = 3;
        door.knobXYZ_012 = -1;
    });
    const Quat rest = parts.knob->local_rotation;
    const Quat closed = d().object().local_rotation;
    d().Try_to_open_door();
    EXPECT_TRUE(d().open);
    EXPECT_EQ(parts.knob->local_rotation, rest);
    EXPECT_TRUE(d().is_invoking("KnobRot_OFF")) << "the handle's reset is scheduled all the same";
    seconds(1);
    EXPECT_EQ(d().object().local_rotation, closed);
}

TEST_F(DoorTest, OpeningJerksTheHandleForHalfASecondAndClosingLeavesItAlone) {
    build_door([](Door& door) { door.canBeOpenedNow = true; });
    const Quat rest = parts.knob->local_rotation;
    d().Try_to_open_door();
    EXPECT_NE(parts.knob->local_rotation, rest);
    // With the 0.1 s below, the reset falls between 0.45 and 0.55 s, later than the 0.2 s of a
    // refused tap.
    seconds(0.45);
    EXPECT_NE(parts.knob->local_rotation, rest);
    seconds(0.1);
    EXPECT_EQ(parts.knob->local_rotation, rest);
    seconds(1);
    d().Try_to_open_door();
    // Checked with no time passed, because a jerk would show as soon as the tap returns, as it
    // does on opening.
    EXPECT_EQ(parts.knob->local_rotation, rest);
}

}  // namespace
}  // namespace hh
