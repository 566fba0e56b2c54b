/*
 * Places the ambience props with their scene builders in an otherwise bare engine and checks that
 * the wiring has a visible effect. The scene lambdas keep pointers to what was placed; the tests
 * then advance frames and read the light intensity, rotation, colour and face weights that the
 * attached components write.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/render/blend_shapes.h"
#include "engine/render/render_components.h"
#include "game/ambience/Objects_rotation.h"
#include "game/ambience/Twitching_color.h"
#include "game/ambience/Twitching_light.h"
#include "game/ambience/Voice_tracks.h"
#include "scenes/ambience_props.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::run_seconds;

// The builders wire what they place: each prop does its thing in a bare room.
TEST(AmbiencePropsTest, TheLampFlickersTheFanTurnsTheWarningLampPulsesTheGlowFacesTheCamera) {
    ambience_props::Lamp lamp;
    Objects_rotation* fan = nullptr;
    Twitching_color* warning = nullptr;
    GameObject* glow = nullptr;
    GameObject* camera = nullptr;
    auto e = testing::engine_with_scene([&](Scene& s) {
        camera = &s.create("Camera");
        camera->tag = "MainCamera";
        camera->local_position = {0, 1.6f, -4};
        lamp = ambience_props::place_flickering_lamp(s, "Lamp", {0, 2.8f, 0});
        fan = &ambience_props::place_ceiling_fan(s, "Fan", {2, 2.8f, 0});
        warning = &ambience_props::place_pulsing_lamp(s, "Warning", {-2, 1.8f, 1}, 180);
        glow = &ambience_props::place_glow_billboard(s, "Glow", {0, 1.5f, 2});
    });
    Light& light = *lamp.light->get<Light>();
    GameObject& rotor = *fan->rotation_objects.at(0);
    // Copied by value, because rotor is a live reference whose rotation changes as frames run.
    const Quat rotor_start = rotor.local_rotation;
    // The start values lie far outside the lamp's range, so the first frame replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 300; ++i) {
        e->run_frames(1);
        lowest = std::min(lowest, light.intensity);
        highest = std::max(highest, light.intensity);
    }
    EXPECT_GE(lowest, lamp.flicker->min_intensity);
    EXPECT_LE(highest, lamp.flicker->max_intensity);
    EXPECT_GT(highest - lowest, 0.1f);
    // Both rotations are applied to the z axis and the results compared, so a turn about z itself
    // would not show here.
    EXPECT_GT(
        math::angle_between(rotor_start * Vec3{0, 0, 1}, rotor.local_rotation * Vec3{0, 0, 1}), 1);
    // Exact equality holds because the colour is a function of time and the clock has not moved
    // since the last frame set it.
    EXPECT_EQ(warning->mr->material.color, warning->Color_at(e->time().time));
    const Vec3 to_camera = glm::normalize(camera->position() - glow->position());
    // For unit vectors a dot product above 0.999 means facing the camera to within about 2.6
    // degrees.
    EXPECT_GT(glm::dot(glow->forward(), to_camera), 0.999f);
}

TEST(AmbiencePropsTest, TheDollBlinksOnItsOwnAndOpensItsMouthWhileItSpeaks) {
    ambience_props::Doll doll;
    auto e = testing::engine_with_scene([&](Scene& s) {
        doll = ambience_props::place_talking_doll(s, "Doll", {0, 0.8f, 2}, 180);
    });
    BlendShapes& face = *doll.voice->object().get<BlendShapes>();
    // Shape 0 drives the mouth and shape 1 the eyelids; the part is the object that the weight
    // moves.
    GameObject& mouth = *face.shape(0)->part;
    GameObject& lids = *face.shape(1)->part;
    const Vec3 mouth_shut = mouth.local_scale;
    const Vec3 lids_open = lids.local_position;

    // Six seconds cover the longest first wait, about five, and the closing itself. The position
    // is checked too, since a weight could change without moving the lids.
    EXPECT_TRUE(testing::run_until(
        *e, [&] { return face.GetBlendShapeWeight(1) >= 99 && lids.local_position != lids_open; },
        6));
    EXPECT_TRUE(testing::run_until(
        *e, [&] { return face.GetBlendShapeWeight(1) <= 1; }, 1));
    EXPECT_EQ(mouth.local_scale, mouth_shut) << "silent so far";

    ASSERT_TRUE(doll.voice->call("PlayTrack_0"));
    float widest = 0;
    // The weight follows the sound up and down, so the peak is kept instead of the last value.
    for (int i = 0; i < 30; ++i) {
        e->run_frames(1);
        widest = std::max(widest, face.GetBlendShapeWeight(0));
    }
    EXPECT_GT(widest, 10) << "the cough opens the mouth";
    run_seconds(*e, 3);  // the line is over
    // Silence has to bring the weight to exactly zero, which puts the mouth back at its resting
    // scale.
    EXPECT_EQ(face.GetBlendShapeWeight(0), 0);
    EXPECT_EQ(mouth.local_scale, mouth_shut);
}

}  // namespace
}  // namespace hh
