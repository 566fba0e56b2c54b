/*
 * Tests the components that animate faces, lamps and voices, with made-up clips in place of
 * recordings. In the voice tests an AudioSource plays, SimpleSyncVolume measures its mean
 * loudness, and Blend_shape_sound_sync turns that into the weight of the mouth shape, all on one
 * object. Blinking is advanced in physics steps and the rest in frames. Where a component offers
 * its value as a function of time, that function is also checked directly, without running the
 * engine to that moment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/render/blend_shapes.h"
#include "engine/render/render_components.h"
#include "game/ambience/Blend_shape_sound_sync.h"
#include "game/ambience/Blinking.h"
#include "game/ambience/SimpleSyncVolume.h"
#include "game/ambience/Twitching_color.h"
#include "game/ambience/Twitching_light.h"
#include "game/ambience/Voice_tracks.h"
#include "support/log_lines.h"
#include "support/physics_helpers.h"

namespace hh {
namespace {

using testing::engine_with_scene;
using testing::steps;

// A face with a mouth (shape 0) and eyelids (shape 1) that move nothing.
BlendShapes& face(GameObject& o) {
    auto& shapes = o.add<BlendShapes>();
    // The order of these two calls fixes the shape indices; swapped, Blinking would move the mouth
    // and the voice the eyelids. A null part means that the weight is stored and nothing moves.
    shapes.add_shape("mouth_open", nullptr, {0, 0, 0}, {1, 1, 1});
    shapes.add_shape("eyes_closed", nullptr, {0, 0, 0}, {1, 1, 1});
    return shapes;
}

// A clip whose every sample is +-LEVEL: its mean absolute value is LEVEL.
ClipPtr buzz(float level, double seconds = 2) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "buzz";
    // The sign alternates from sample to sample, so a plain average would come to about zero and
    // only a mean of absolute values gives the level.
    std::vector<float> values(static_cast<size_t>(seconds * clip->sample_rate));
    for (size_t i = 0; i < values.size(); ++i) values[i] = i % 2 ? level : -level;
    clip->set_samples(values);
    return clip;
}

TEST(BlinkingTest, EyesCloseInFiveStepsOpenAgainAndTheNextBlinkComesThreeToFiveSecondsLater) {
    Blinking* blinking = nullptr;
    BlendShapes* eyes = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        GameObject& head = s.create("Head");
        eyes = &face(head);
        blinking = &head.add<Blinking>();
        blinking->smr = eyes;
        blinking->blinking_is_ready = true;
    });
    std::vector<float> weights;  // each physics step's weight while it moves
    std::vector<double> closing_starts;
    float last = 0;
    // The clock advances 0.02 s per step, so weights that change on every step can be read one by
    // one.
    for (int i = 0; i < 20 * 50; ++i) {  // 20 s of physics steps
        steps(*e, 1);
        const float w = eyes->GetBlendShapeWeight(Blinking::kEyesShape);
        // A change away from zero marks the start of a blink. This line must come before the next
        // one, which would otherwise miss the first weight of 20.
        if (w != last && last == 0) closing_starts.push_back(e->time().time);
        // The count stays at 1 until the second blink starts, so the final 0 of the first blink is
        // collected too.
        if (w != last && closing_starts.size() == 1) weights.push_back(w);
        last = w;
    }
    EXPECT_EQ(weights, (std::vector<float>{20, 40, 60, 80, 100, 80, 60, 40, 20, 0}));
    // Even the slowest schedule fits three blinks into 20 s, at about 5.1, 10.4 and 15.7.
    ASSERT_GE(closing_starts.size(), 3u);
    // The first wait starts at once; later ones once the eyes are open again (about 0.2 s
    // after the blink began).
    EXPECT_GE(closing_starts[0], 3.0);
    EXPECT_LE(closing_starts[0], 5.1);
    for (size_t i = 1; i < closing_starts.size(); ++i) {
        // Measured from start to start, so it holds the blink of about 0.2 s plus a wait of 3 to 5
        // s; the bounds leave a little slack on both sides.
        const double gap = closing_starts[i] - closing_starts[i - 1];
        EXPECT_GE(gap, 3.1) << i;
        EXPECT_LE(gap, 5.3) << i;
    }
    // Blinking must leave the mouth's weight alone, as the voice drives that shape on the same
    // face.
    EXPECT_EQ(eyes->GetBlendShapeWeight(Blend_shape_sound_sync::kMouthShape), 0);
}

TEST(BlinkingTest, NothingBlinksUntilTheSceneSaysSoNorOnAFaceWithoutEyelids) {
    BlendShapes* waiting = nullptr;
    BlendShapes* lidless = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        GameObject& a = s.create("Waiting");
        waiting = &face(a);
        a.add<Blinking>().smr = waiting;
        GameObject& b = s.create("Lidless");
        // With one shape on this face the eyelid index does not exist, and blinking must neither
        // fail nor fall back on the mouth.
        lidless = &b.add<BlendShapes>();
        lidless->add_shape("mouth_open", nullptr, {0, 0, 0}, {1, 1, 1});
        auto& blink = b.add<Blinking>();
        blink.smr = lidless;
        blink.blinking_is_ready = true;
    });
    // Ten seconds is about twice the longest first wait, so a blink that was going to happen would
    // have shown.
    steps(*e, 10 * 50);
    EXPECT_EQ(waiting->GetBlendShapeWeight(Blinking::kEyesShape), 0);
    EXPECT_EQ(lidless->GetBlendShapeWeight(0), 0);
}

TEST(BlendShapesTest, AWeightMovesItsPartFromRestToFullAndStopsTherePastAHundred) {
    GameObject* jaw = nullptr;
    BlendShapes* shapes = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        GameObject& head = s.create("Head");
        jaw = &s.create("Jaw", &head);
        jaw->local_position = {0, -1, 0};
        shapes = &head.add<BlendShapes>();
        shapes->add_shape("open", jaw, {0, -2, 0}, {1, 3, 1});
    });
    // Half the weight is half the way from rest to full: y goes from -1 towards -2 and stops at
    // -1.5, and the y scale goes from 1 towards 3 and stops at 2. The part moves inside the call,
    // with no frame run.
    shapes->SetBlendShapeWeight(0, 50);
    EXPECT_EQ(jaw->local_position, (Vec3{0, -1.5f, 0}));
    EXPECT_EQ(jaw->local_scale, (Vec3{1, 2, 1}));
    shapes->SetBlendShapeWeight(0, 250);
    // The weight is kept as given, while the pose is held at its full position.
    EXPECT_EQ(shapes->GetBlendShapeWeight(0), 250);
    EXPECT_EQ(jaw->local_position, (Vec3{0, -2, 0}));
    shapes->SetBlendShapeWeight(3, 40);  // no such shape
    EXPECT_EQ(shapes->GetBlendShapeWeight(3), 0);
}

// Building is a separate call so that a test can choose the meter's settings first. It may be
// called again: the new engine replaces the old one and the builder points every member at the new
// scene.
struct VoiceTest : ::testing::Test {
    std::unique_ptr<Engine> e;
    AudioSource* source = nullptr;
    SimpleSyncVolume* meter = nullptr;
    BlendShapes* mouth = nullptr;
    Blend_shape_sound_sync* sync = nullptr;

    void build(Response response = Response::Normal, bool microphone = false,
               int buffer_seconds = 1) {
        e = engine_with_scene([&](Scene& s) {
            GameObject& head = s.create("Head");
            source = &head.add<AudioSource>();
            mouth = &face(head);
            meter = &head.add<SimpleSyncVolume>();
            // Set while the scene is being built, ahead of the first frame, so the meter starts
            // with this window and input.
            meter->response = response;
            meter->useMicrophone = microphone;
            meter->lengthSeconds = buffer_seconds;
            sync = &head.add<Blend_shape_sound_sync>();
            sync->smr = mouth;
        });
        e->run_frames(1);
    }
    // Long enough for the largest window to fill with what plays.
    void play_for_a_while() { e->run_frames(30); }
};

TEST_F(VoiceTest, TheMeterReadsTheMeanLoudnessOfThePlayingVoiceAndTheMouthFollows) {
    build();
    source->clip = buzz(0.05f);
    source->Play();
    play_for_a_while();
    EXPECT_NEAR(meter->intensity, 0.05f, 1e-4f);
    // 0.05 * 1300 = 65. The meter's tolerance of 1e-4 grows to 0.13 when multiplied by 1300, hence
    // the wider one here.
    EXPECT_NEAR(mouth->GetBlendShapeWeight(0), 0.05f * 1300, 0.2f);
    // Doubling sync_value doubles 65 to 130, and the weight is not cut to 100.
    sync->sync_value = 2;
    e->run_frames(1);
    EXPECT_NEAR(mouth->GetBlendShapeWeight(0), 130, 0.4f) << "louder than full, kept";
}

TEST_F(VoiceTest, ASilentOrStoppedVoiceReadsZeroAndClosesTheMouth) {
    build();
    source->clip = buzz(0.3f);
    source->Play();
    play_for_a_while();
    ASSERT_GT(meter->intensity, 0.2f);
    source->Stop();
    // One frame is enough: a stopped source reads zero at once, although the window was full of
    // loud samples a moment before.
    e->run_frames(1);
    EXPECT_EQ(meter->intensity, 0);
    EXPECT_EQ(mouth->GetBlendShapeWeight(0), 0);

    // The other way to silence: the source is playing, but its samples are all zero.
    source->clip = buzz(0);
    source->Play();
    play_for_a_while();
    EXPECT_EQ(meter->intensity, 0);
    EXPECT_EQ(mouth->GetBlendShapeWeight(0), 0);
}

TEST_F(VoiceTest, EachResponseSizesItsWindowAndAnyOtherKeepsTheWindow) {
    const std::pair<Response, int> table[] = {{Response::VeryFast, 1024},
                                              {Response::Fast, 2048},
                                              {Response::Normal, 4096},
                                              {Response::Slow, 8192},
                                              {Response::VerySlow, 16384}};
    for (const auto& [response, window] : table) {
        // A fresh engine per row, so no window size carries over from the row before.
        build(response);
        EXPECT_EQ(meter->winWidth, window);
        EXPECT_EQ(meter->samples.size(), static_cast<size_t>(window));
    }
    // A value outside the enum leaves winWidth as it is, yet the sample buffer is still sized from
    // it: it held 16384 after the last row and must now hold 3000.
    meter->winWidth = 3000;
    meter->SetResponse(static_cast<Response>(9));
    EXPECT_EQ(meter->winWidth, 3000);
    EXPECT_EQ(meter->samples.size(), 3000u);
}

TEST_F(VoiceTest, AMicrophoneBufferUnderASecondIsReportedAndTheSourceIsMeasuredInstead) {
    // A microphone is asked for with a buffer of 0 seconds. The meter logs the error and goes on
    // to measure the source on its own object.
    build(Response::Fast, true, 0);
    EXPECT_TRUE(testing::Logged(e->log(), Log::Level::Error, SimpleSyncVolume::kShortBufferError));
    source->clip = buzz(0.1f);
    source->Play();
    play_for_a_while();
    EXPECT_NEAR(meter->intensity, 0.1f, 1e-4f);
}

TEST(VoiceTracksTest, ANewLineCutsOffTheOldOneAndLinesCanBeCalledByName) {
    Voice_tracks* tracks = nullptr;
    AudioSource* mouth = nullptr;
    // Made outside the builder so that the test can tell by pointer which clip the source holds.
    const ClipPtr first = buzz(0.2f, 3);
    const ClipPtr second = buzz(0.4f, 3);
    auto e = engine_with_scene([&](Scene& s) {
        GameObject& doll = s.create("Doll");
        mouth = &doll.add<AudioSource>();
        tracks = &doll.add<Voice_tracks>();
        tracks->voice_audio_source = mouth;
        tracks->voice = {{"hello", first}, {"goodbye", second}};
    });
    e->run_frames(1);
    tracks->PlayTrack(0);
    e->run_frames(30);
    // The first line has to be well under way, or the zero playback time below would not prove a
    // restart.
    ASSERT_GT(mouth->playback_time(), 0.3);
    tracks->PlayTrack(1);
    EXPECT_EQ(mouth->clip, second);
    EXPECT_EQ(mouth->playback_time(), 0);
    EXPECT_TRUE(mouth->isPlaying());

    // An index past the end is ignored and leaves the current line in place.
    tracks->PlayTrack(2);  // there is no third line
    EXPECT_EQ(mouth->clip, second);
    // The name carries the track index, and the result tells whether such a method was found.
    EXPECT_TRUE(tracks->call("PlayTrack_0"));
    EXPECT_EQ(mouth->clip, first);
}

TEST(TwitchingColorTest, TheColourSweepsFromTheFirstToTheSecondAndBack) {
    Twitching_color* pulse = nullptr;
    MeshRenderer* lamp = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        GameObject& o = s.create("Lamp");
        lamp = &o.add<MeshRenderer>();
        pulse = &o.add<Twitching_color>();
        pulse->mr = lamp;
        pulse->speed = 2;
        pulse->color_0 = {0, 0, 0, 1};
        pulse->color_1 = {1, 0.5f, 0, 1};
    });
    // Here speed is the number of seconds one sweep takes: with 2 the colour is halfway at 1 s, at
    // color_1 at 2 s and back at color_0 at 4 s. A larger speed is therefore a slower pulse.
    const std::pair<double, float> table[] = {{0, 0}, {1, 0.5f}, {2, 1}, {3, 0.5f}, {4, 0}};
    for (const auto& [t, along] : table) {
        const Color c = pulse->Color_at(t);
        EXPECT_NEAR(c.r, along, 1e-5f) << t;
        EXPECT_NEAR(c.g, along * 0.5f, 1e-5f) << t;
    }
    e->run_frames(30);
    EXPECT_EQ(lamp->material.color, pulse->Color_at(e->time().time));
    // Switching it off freezes the colour where it is and does not return it to color_0.
    pulse->twiching_ON = false;
    const Color held = lamp->material.color;
    e->run_frames(30);
    EXPECT_EQ(lamp->material.color, held);
}

TEST(TwitchingLightTest, TheLampWandersSmoothlyBetweenItsTwoIntensities) {
    Light* light = nullptr;
    Twitching_light* flicker = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        GameObject& o = s.create("Bulb");
        light = &o.add<Light>();
        flicker = &o.add<Twitching_light>();
    });
    // A last of -1 means that no frame has been seen yet, so the first one is not counted as a
    // jump.
    float lowest = 1e9f, highest = -1e9f, biggest_jump = 0, last = -1;
    for (int i = 0; i < 600; ++i) {
        e->run_frames(1);
        const float now = light->intensity;
        EXPECT_GE(now, flicker->min_intensity);
        EXPECT_LE(now, flicker->max_intensity);
        if (last >= 0) biggest_jump = std::max(biggest_jump, std::fabs(now - last));
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
        last = now;
    }
    EXPECT_GT(highest - lowest, 0.5f) << "it flickers";
    EXPECT_LT(biggest_jump, 0.5f) << "smoothly, not in jumps";
    // The noise is sampled at row 10 and column time / 0.3, here 1.2 / 0.3 = 4. Clamping it to
    // 0..1 keeps the intensity between 2 and 2 + 2 = 4.
    EXPECT_FLOAT_EQ(flicker->Intensity_at(1.2),
                    2 + 2 * math::clamp01(math::perlin_noise(10, 1.2f / 0.3f)));
}

}  // namespace
}  // namespace hh
