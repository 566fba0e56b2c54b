/*
 * Checks small scene components one by one, each in a little scene built in code. The builder
 * lambdas hand out pointers to the objects they create, which stay usable only while the engine
 * lives and the object is not destroyed. A test then runs frames, so the components work through
 * the normal engine loop, and compares transforms, object lifetime or sound playback with the
 * expected result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "game/ambience/Copy_rotation.h"
#include "game/ambience/Destroy_on_time.h"
#include "game/ambience/Look_at_camera.h"
#include "game/ambience/Objects_rotation.h"
#include "game/ambience/On_collision_sound.h"
#include "game/ambience/Random_start_point.h"
#include "support/physics_helpers.h"

namespace hh {
namespace {

using testing::engine_with_scene;
using testing::run_seconds;

// Degrees between two rotations.
float Turned(const Quat& from, const Quat& to) {
    // The w of the relative rotation is the cosine of half the angle: for 90 degrees it is 0.7071,
    // whose acos is 45, doubled to 90. A quaternion and its negative are the same rotation, hence
    // fabs, so results lie between 0 and 180 and a 270 degree turn reads as 90. The min keeps
    // rounding above 1 from making acos return NaN.
    const Quat d = glm::normalize(glm::inverse(from) * to);
    return 2 * std::acos(std::min(1.0f, std::fabs(d.w))) * math::kRad2Deg;
}

// Full speed is 400 degrees a second and half speed 200. The quarter second measured gives at most
// 100 degrees, below the 180 where Turned() would fold back.
TEST(ObjectsRotationTest, PartsSpinAboutTheirOwnAxisAtSpeedTimesMultiplier) {
    struct Case {
        const char* name;
        int axis;
        bool on;
        float speed;
        float degrees_per_second;
    };
    const Case cases[] = {
        {"defaults", 1, true, 1, 400},   {"half speed", 1, true, 0.5f, 200},
        {"about x", 0, true, 1, 400},    {"switched off in the scene", 1, false, 1, 0},
        {"no such axis", 3, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* blade = nullptr;
        Objects_rotation* spin = nullptr;
        auto e = engine_with_scene([&](Scene& s) {
            GameObject& fan = s.create("Fan");
            fan.local_rotation = math::euler(30, 0, 0);  // a tilted fan: its own axis counts
            blade = &s.create("Blade", &fan);
            blade->local_rotation = math::euler(0, 0, 20);
            spin = &fan.add<Objects_rotation>();
            // The null entry has to be skipped without stopping the blade.
            spin->rotation_objects = {blade, nullptr};
            spin->current_axis = c.axis;
            spin->rotation_ON = c.on;
            spin->rotation_speed = c.speed;
        });
        // The starting rotation is taken after one frame, so start-up is not part of the measured
        // turn.
        e->run_frames(1);
        const Quat before = blade->local_rotation;
        run_seconds(*e, 0.25);
        EXPECT_NEAR(Turned(before, blade->local_rotation), c.degrees_per_second * 0.25f, 0.5f);
        // Also keeps the case with axis 3 out of this block, where it would index past the end of
        // a Vec3.
        if (c.degrees_per_second > 0) {
            Vec3 axis{0, 0, 0};
            axis[c.axis] = 1;
            // Turning about its own axis leaves that axis where it was.
            EXPECT_NEAR(glm::length(before * axis - blade->local_rotation * axis), 0, 1e-4f);
            EXPECT_FLOAT_EQ(spin->current_rot_speed, c.degrees_per_second);
        }
    }
}

// The parent is tilted on purpose: copying the local rotation would add the roof's turn to the
// source's, so only a world-space copy passes.
TEST(CopyRotationTest, TheFollowerTakesTheSourcesWorldRotationWhateverItsParent) {
    GameObject* source = nullptr;
    GameObject* follower = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        source = &s.create("Weathercock");
        source->local_rotation = math::euler(0, 70, 0);
        GameObject& parent = s.create("Roof");
        parent.local_rotation = math::euler(10, -40, 5);
        follower = &s.create("Shadow", &parent);
        auto& copy = s.create("Copier").add<Copy_rotation>();
        copy.copy_transform = source;
        copy.rot_transform = follower;
    });
    e->run_frames(1);
    EXPECT_LT(Turned(source->rotation(), follower->rotation()), 0.01f);
    // A second turn shows that the copy is repeated while the scene runs, not made once at the
    // start.
    source->local_rotation = math::euler(0, 150, 0);
    e->run_frames(1);
    EXPECT_LT(Turned(source->rotation(), follower->rotation()), 0.01f);
}

TEST(LookAtCameraTest, TheBillboardFacesTheCameraWhereverItGoes) {
    GameObject* camera = nullptr;
    GameObject* glow = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        camera = &s.create("Camera");
        camera->tag = "MainCamera";
        camera->local_position = {0, 1.6f, -3};
        glow = &s.create("Glow");
        glow->local_position = {1, 2, 2};
        glow->add<Look_at_camera>();
    });
    // The camera stands on three different sides of the glow, and one frame must be enough to turn
    // to it. A dot product above 0.9999 allows an error of about 0.8 degrees.
    for (const Vec3 at : {Vec3{0, 1.6f, -3}, Vec3{5, 0.5f, 2}, Vec3{1, 2, 5}}) {
        camera->local_position = at;
        e->run_frames(1);
        const Vec3 to_camera = glm::normalize(camera->position() - glow->position());
        EXPECT_GT(glm::dot(glow->forward(), to_camera), 0.9999f);
    }
}

TEST(DestroyOnTimeTest, TheObjectGoesAfterItsTimeEvenWhenSwitchedOffMeanwhile) {
    for (bool switched_off : {false, true}) {
        SCOPED_TRACE(switched_off ? "switched off" : "active");
        auto e = engine_with_scene(
            [](Scene& s) { s.create("Dust").add<Destroy_on_time>().destroy_timer = 2; });
        e->run_frames(1);
        // find_any also returns inactive objects, so the null further down means destroyed, not
        // hidden. The timer has to keep counting while the object is off.
        if (switched_off) e->scene().find_any("Dust")->SetActive(false);
        // Brackets the 2 second timer: still there after 1.9, gone after 2.1.
        run_seconds(*e, 1.9);
        EXPECT_NE(e->scene().find_any("Dust"), nullptr);
        run_seconds(*e, 0.2);
        EXPECT_EQ(e->scene().find_any("Dust"), nullptr);
    }
}

TEST(OnCollisionSoundTest, AHitPlaysTheKnockAndASecondHitRestartsItRatherThanLayering) {
    auto clip = std::make_shared<AudioClip>();
    clip->set_samples(std::vector<float>(static_cast<size_t>(clip->sample_rate), 0.3f));  // 1 s
    AudioSource* knock = nullptr;
    On_collision_sound* sound = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        testing::floor_box(s);
        GameObject& can = testing::solid_box(s, "Can", {0, 0.5f, 0}, {0.2f, 0.3f, 0.2f});
        can.add<Rigidbody>();
        knock = &can.add<AudioSource>();
        knock->clip = clip;
        sound = &can.add<On_collision_sound>();
    });
    ASSERT_TRUE(testing::run_until(
        *e, [&] { return knock->isPlaying(); }, 2))
        << "it landed";
    // The test assigns no source, so the component must have found the one on its own object.
    EXPECT_EQ(sound->collision_sound, knock);
    // Ten frames move playback past 0.1 s but stay well inside the 1 s clip, so the jump back to 0
    // can be told from a clip that just began or already ended.
    e->run_frames(10);
    const int plays = knock->play_count();
    ASSERT_GT(knock->playback_time(), 0.1);
    // Called directly with no frame after it, so the playback time must be exactly 0.
    sound->OnCollisionEnter(Collision{});
    EXPECT_EQ(knock->play_count(), plays + 1);
    EXPECT_EQ(knock->playback_time(), 0) << "from the start";
    EXPECT_TRUE(knock->one_shots().empty()) << "not on top of the first";
}

// Each seed gets its own engine and one pick. If the picks are even and independent, the chance
// that 40 of them miss one of three points is about 3 in ten million.
TEST(RandomStartPointTest, TheObjectStartsAtOneOfItsPointsAndEveryPointComesUp) {
    const std::vector<Vec3> points = {{1, 0, 0}, {0, 0, 2}, {-3, 1, 0}};
    std::set<size_t> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Engine e(testing::quiet_config(seed));
        GameObject* key = nullptr;
        e.register_scene(0, "test", [&](Scene& s) {
            key = &s.create("Key");
            // Not one of the points, so an object that was left in place fails the search below.
            key->local_position = {9, 9, 9};
            key->add<Random_start_point>().points_AR = points;
        });
        e.load_scene_now(0);
        e.run_frames(1);
        const auto at = std::find(points.begin(), points.end(), key->position());
        ASSERT_NE(at, points.end()) << "seed " << seed;
        seen.insert(static_cast<size_t>(at - points.begin()));
    }
    EXPECT_EQ(seen.size(), points.size());
}

// With a single point the pick has just one outcome; an empty list must be handled without
// indexing it, leaving the object at 9, 9, 9.
TEST(RandomStartPointTest, OnePointIsAlwaysUsedAndNoneLeavesTheObjectWhereItWas) {
    for (const bool one : {true, false}) {
        GameObject* key = nullptr;
        auto e = engine_with_scene([&](Scene& s) {
            key = &s.create("Key");
            key->local_position = {9, 9, 9};
            if (one)
                key->add<Random_start_point>().points_AR = {{4, 0, -1}};
            else
                key->add<Random_start_point>();
        });
        e->run_frames(1);
        EXPECT_EQ(key->position(), (one ? Vec3{4, 0, -1} : Vec3{9, 9, 9}));
    }
}

}  // namespace
}  // namespace hh
