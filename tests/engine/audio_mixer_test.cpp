#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/render/render_components.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// A constant level makes a mixed sample independent of the playback position, so only gains and
// the set of playing sounds matter. The length is cut down to whole samples.
ClipPtr constant_clip(float value, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = "constant";
    c->set_samples(std::vector<float>(static_cast<size_t>(seconds * c->sample_rate), value));
    return c;
}

struct MixerTest : ::testing::Test {
    std::unique_ptr<Engine> e = testing::engine_with_scene([](Scene& s) {
        GameObject& cam = s.create("PlayerCamera");
        cam.tag = "MainCamera";
        cam.add<Camera>();
        s.create("Speaker").add<AudioSource>();
    });
    // Looked up on each call, and through find_any so that the speaker is still found after a test
    // switches its object off.
    AudioSource& src() { return *speaker().get<AudioSource>(); }
    GameObject& speaker() { return *e->scene().find_any("Speaker"); }
    // Left and right of the last mixed sample.
    std::pair<float, float> last_frame() const {
        // The mix is interleaved as left, right, so its last two values are the newest pair. A
        // tick must have mixed something first.
        const auto& m = e->audio().last_mix();
        return {m[m.size() - 2], m[m.size() - 1]};
    }
};

// Gain is 1 up to the minimum distance of 1, then 1/distance, with a fade over the last stretch
// before 25. At 20 it is still 1/20; at 22.5, halfway through the fade, 1/22.5 is halved; from 25
// on it is 0.
TEST(MixerMaths, DistanceGainFallsOffInverselyAndFadesToSilenceAtTheEdge) {
    struct Case {
        float distance, expected;
    } cases[] = {{0, 1},  {1, 1}, {2, 0.5f}, {4, 0.25f}, {20, 0.05f}, {22.5f, 0.5f / 22.5f},
                 {25, 0}, {40, 0}};
    for (auto c : cases)
        EXPECT_NEAR(Audio::distance_gain(c.distance, 1, 25), c.expected, 1e-5f) << c.distance;
}

// Panning only turns down the far ear. For front-right at (1, 0, 1) the distance is 1.414, so the
// gain is 0.707; the sideways share is also 0.707, which leaves the right at 0.707 and the left at
// 0.707 * (1 - 0.707), about 0.207.
TEST_F(MixerTest, PanAndAttenuationFollowTheListenerCamera) {
    src().spatial_blend = 1;
    struct Case {
        const char* what;
        Vec3 position;
        float left, right;
    } cases[] = {
        {"in front", {0, 0, 2}, 0.5f, 0.5f},
        {"on the right", {2, 0, 0}, 0, 0.5f},
        {"on the left", {-4, 0, 0}, 0.25f, 0},
        {"front-right", {1, 0, 1}, std::sqrt(0.5f) * (1 - std::sqrt(0.5f)), std::sqrt(0.5f)},
        {"at the ear", {0, 0, 0}, 1, 1},
    };
    for (const auto& c : cases) {
        // Gains are worked out from the source's current position, so moving the speaker needs no
        // tick.
        speaker().local_position = c.position;
        const StereoGain g = e->audio().gains_for(src());
        EXPECT_NEAR(g.left, c.left, 1e-4f) << c.what;
        EXPECT_NEAR(g.right, c.right, 1e-4f) << c.what;
    }
    // Turning the camera toward the sound brings it to the middle.
    speaker().local_position = {2, 0, 0};
    // A yaw of 90 degrees points the camera along +x, straight at the speaker 2 units away, so
    // both sides get 1/2. The tick is needed for the listener to pick up the new direction.
    e->scene().find("PlayerCamera")->set_euler_angles({0, 90, 0});
    e->tick(testing::kFrame);
    const StereoGain g = e->audio().gains_for(src());
    EXPECT_NEAR(g.left, 0.5f, 1e-4f);
    EXPECT_NEAR(g.right, 0.5f, 1e-4f);
    // A flat (2D) source ignores where it is.
    src().spatial_blend = 0;
    speaker().local_position = {100, 0, 0};
    EXPECT_EQ(e->audio().gains_for(src()).left, 1);
}

// The listener takes its position from the active tagged camera, or from another active camera
// when there is none. Each step changes the scene and then runs one frame, as the position is read
// after the tick.
TEST(Listener, FollowsTheMainCameraThroughReplacementsSwitchesAndSceneLoads) {
    auto camera = [](Scene& s, const std::string& name, const Vec3& at, bool main) {
        GameObject& o = s.create(name);
        if (main) o.tag = "MainCamera";
        o.local_position = at;
        o.add<Camera>();
        return &o;
    };
    // Filled in while the scene is built, then used to move, disable or destroy the objects.
    GameObject *first = nullptr, *spare = nullptr, *filler = nullptr;
    auto e = testing::engine_with_scene([&](Scene& s) {
        filler = &s.create("Filler");  // made before the cameras, removed later
        spare = camera(s, "Spare", {-3, 0, 0}, false);
        first = camera(s, "First", {1, 0, 0}, true);
    });
    Audio& audio = e->audio();
    auto listener_after_a_frame = [&] {
        e->tick(testing::kFrame);
        return audio.listener_position;
    };
    EXPECT_EQ(listener_after_a_frame(), Vec3(1, 0, 0));
    first->local_position = {2, 0, 0};
    EXPECT_EQ(listener_after_a_frame(), Vec3(2, 0, 0));

    // Replaced within one frame: the old camera goes, a new main one comes.
    e->scene().destroy(*first);
    GameObject* second = camera(e->scene(), "Second", {5, 0, 0}, true);
    EXPECT_EQ(listener_after_a_frame(), Vec3(5, 0, 0));
    e->scene().destroy(*filler);  // the scene's list shifts under the camera
    e->tick(testing::kFrame);
    second->local_position = {6, 0, 0};
    EXPECT_EQ(listener_after_a_frame(), Vec3(6, 0, 0));

    // Switched off, the camera gives way to the untagged one, and takes over again.
    second->SetActive(false);
    EXPECT_EQ(listener_after_a_frame(), Vec3(-3, 0, 0));
    second->SetActive(true);
    EXPECT_EQ(listener_after_a_frame(), Vec3(6, 0, 0));
    // Disabling only the component must count the same as switching off the whole object.
    second->get<Camera>()->enabled = false;
    EXPECT_EQ(listener_after_a_frame(), Vec3(-3, 0, 0));
    // The fallback camera has to be followed as well, not just read once at the switch.
    spare->local_position = {-4, 0, 0};
    EXPECT_EQ(listener_after_a_frame(), Vec3(-4, 0, 0));

    // A new scene's camera, even where the old scene's memory is reused.
    e->register_scene(1, "other", [&](Scene& s) { camera(s, "Other", {0, 0, 9}, true); });
    e->load_scene_now(1);
    EXPECT_EQ(listener_after_a_frame(), Vec3(0, 0, 9));
}

TEST_F(MixerTest, VolumeAndListenerVolumeScaleTheMix) {
    src().clip = constant_clip(0.5f, 1);
    src().volume = 0.5f;
    src().loop = true;
    src().Play();
    e->audio().listener_volume = 0.8f;
    e->tick(testing::kFrame);
    auto [l, r] = last_frame();
    // 0.5 of clip level, times 0.5 source volume, times 0.8 listener volume, gives 0.2. The source
    // is flat here, so both sides are equal.
    EXPECT_NEAR(l, 0.5f * 0.5f * 0.8f, 1e-5f);
    EXPECT_NEAR(r, l, 1e-6f);
    e->audio().listener_volume = 0;
    e->tick(testing::kFrame);
    EXPECT_EQ(last_frame().first, 0);
    // About one frame of samples is mixed for each frame of sound.
    EXPECT_NEAR(static_cast<double>(e->audio().last_mix().size()), 2 * 44100 / 60.0, 2);
}

TEST_F(MixerTest, OneShotsLayerOverTheClipAndEndByThemselves) {
    src().clip = constant_clip(0.25f, 10);
    src().Play();
    // Adds 0.5 * 0.5 = 0.25 for 0.1 s; the next one adds 0.1 for 0.3 s, over a clip of 0.25 that
    // outlasts the test.
    src().PlayOneShot(constant_clip(0.5f, 0.1), 0.5f);
    src().PlayOneShot(constant_clip(0.1f, 0.3));
    // One Play and two one-shots: all of them are counted.
    EXPECT_EQ(src().play_count(), 3);
    e->tick(testing::kFrame);
    // Each clip holds its level to within half a 16-bit step.
    const float kept = 1.5f / AudioClip::kFullScale;
    EXPECT_NEAR(last_frame().first, 0.25f + 0.25f + 0.1f, kept);
    // About 0.17 s in, the 0.1 s one-shot is over, leaving 0.25 + 0.1 = 0.35. The next run goes
    // past 0.3 s and ends the other.
    testing::run_seconds(*e, 0.15);
    EXPECT_EQ(src().one_shots().size(), 1u);
    EXPECT_NEAR(last_frame().first, 0.35f, kept);
    testing::run_seconds(*e, 0.2);
    EXPECT_TRUE(src().one_shots().empty());
    EXPECT_TRUE(src().isPlaying());
    // A null clip is ignored rather than queued as an empty sound.
    src().PlayOneShot(nullptr);
    EXPECT_TRUE(src().one_shots().empty());
}

TEST_F(MixerTest, AClipEndsUnlessItLoopsAndPauseHoldsItsPlace) {
    src().clip = constant_clip(0.3f, 0.5);
    src().Play();
    testing::run_seconds(*e, 0.4);
    EXPECT_TRUE(src().isPlaying());
    // The tolerance of 0.02 s leaves room for one frame, about 0.017 s.
    EXPECT_NEAR(src().playback_time(), 0.4, 0.02);
    src().Pause();
    testing::run_seconds(*e, 1);
    EXPECT_FALSE(src().isPlaying());
    EXPECT_NEAR(src().playback_time(), 0.4, 0.02);
    EXPECT_EQ(last_frame().first, 0);
    src().UnPause();
    // Resuming at 0.4 s, the clip has 0.1 s left, so 0.2 s takes it past the end.
    testing::run_seconds(*e, 0.2);
    EXPECT_FALSE(src().isPlaying()) << "played to its end";

    src().loop = true;
    // Play after the end starts again from zero: 1.3 s is two laps of 0.5 s plus 0.3 s.
    src().Play();
    testing::run_seconds(*e, 1.3);
    EXPECT_TRUE(src().isPlaying());
    EXPECT_NEAR(src().playback_time(), 0.3, 0.02);
    EXPECT_NEAR(last_frame().first, 0.3f, 1e-5f);
    // Unlike Pause, Stop also returns the position to the start.
    src().Stop();
    EXPECT_FALSE(src().isPlaying());
    EXPECT_EQ(src().playback_time(), 0);
}

TEST_F(MixerTest, OutputDataHoldsTheNewestSamplesForLipSync) {
    auto ramp = std::make_shared<AudioClip>();
    // To full scale in half a second: every sample a 16-bit step or more above the last.
    std::vector<float> rising;
    for (int i = 0; i < 22050; ++i) rising.push_back(static_cast<float>(i) / 22050.0f);
    ramp->set_samples(rising);
    src().clip = ramp;
    src().volume = 0.5f;
    std::vector<float> window(1024);
    // A source that has never played gives zeros, not the window's old contents or an error.
    src().GetOutputData(window, 0);
    for (float x : window) EXPECT_EQ(x, 0);

    src().Play();
    e->tick(testing::kFrame);
    // Clip and mix run at the same rate, so each mixed frame uses up one clip sample and this
    // count gives the newest sample's index plus one.
    const long long played = e->audio().mixed_frames();
    src().GetOutputData(window, 0);
    // The newest is the last sample played, at the source's volume; older ones before it.
    EXPECT_NEAR(window.back(), 0.5f * static_cast<float>(played - 1) / 22050.0f, 1e-4f);
    // The ramp rises all the way, so a smaller value before the last proves that the window runs
    // from oldest to newest.
    EXPECT_LT(window[window.size() - 2], window.back());
    // One frame mixes about 735 samples, fewer than the 1024 in the window, so its front still
    // lies before the start.
    EXPECT_EQ(window.front(), 0) << "before it started";

    src().Stop();
    // Half a second of silence pushes all the old samples out of the window, which spans only
    // about 23 ms.
    testing::run_seconds(*e, 0.5);
    src().GetOutputData(window, 0);
    for (float x : window) EXPECT_EQ(x, 0);
}

// Sample by sample, linear between neighbours, wrapping to the start when looping.
std::vector<float> reference_playback(const AudioClip& clip, double step, bool loop, int frames) {
    // The expected output for the pitch test, worked out one sample at a time. The clip must not
    // be empty, because the wrap divides by its length.
    std::vector<float> out;
    const double n = static_cast<double>(clip.samples.size());
    double position = 0;
    for (int i = 0; i < frames; ++i) {
        // The end is tested before reading. Taking the remainder keeps the overshoot: with 101
        // samples and a step of 2, position 102 becomes 1, not 0.
        if (position >= n) {
            if (!loop) break;
            position = std::fmod(position, n);
        }
        const auto at = static_cast<size_t>(position);
        // The last sample blends into the first when looping and otherwise holds its own value. At
        // position 100.5 of a looping 101-sample clip, the result is halfway between samples 100
        // and 0.
        const size_t next = at + 1 < clip.samples.size() ? at + 1 : (loop ? 0 : at);
        const double frac = position - static_cast<double>(at);
        const float a = clip.sample(at), b = clip.sample(next);
        out.push_back(static_cast<float>(a + (b - a) * frac));
        position += step;
    }
    // Whatever follows the end of a clip that does not loop is expected to be silence.
    out.resize(static_cast<size_t>(frames), 0.0f);
    return out;
}

TEST_F(MixerTest, PlaybackReadsTheClipAtAnyPitchAcrossItsEndAndAcrossMixes) {
    auto zigzag = std::make_shared<AudioClip>();
    std::vector<float> teeth;
    // A sawtooth of period 7 does not divide 101 evenly, so a wrong index or a bad wrap at the end
    // shows up in the values.
    for (int i = 0; i < 101; ++i) teeth.push_back(static_cast<float>(i % 7) / 7.0f);
    zigzag->set_samples(teeth);
    struct Case {
        float pitch;
        bool loop;
    };
    // Covers slower, normal and faster playback with and without looping, and a pitch of 0, which
    // stays on the first sample and never ends.
    for (const Case c : {Case{1, false}, Case{1, true}, Case{0.5f, true}, Case{1.37f, false},
                         Case{1.37f, true}, Case{2, true}, Case{0.3f, false}, Case{0, true}}) {
        AudioSource& s = src();
        s.clip = zigzag;
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.Play();
        // Uneven chunks, so runs start and end at every kind of place in the clip.
        std::vector<float> played;
        for (int chunk : {37, 64, 5, 128, 300, 91}) {
            std::vector<float> out(static_cast<size_t>(chunk));
            // Rendering at the clip's own rate makes the step equal to the pitch. The first two
            // chunks total 101, so at pitch 1 a chunk boundary falls exactly on the clip's end.
            s.render(chunk, zigzag->sample_rate, out.data());
            played.insert(played.end(), out.begin(), out.end());
        }
        // The comparison below is exact, so a step that differed in its last bit could add up to a
        // mismatch.
        const double step =
            c.pitch * zigzag->sample_rate / zigzag->sample_rate;  // in float, as played
        const std::vector<float> expected =
            reference_playback(*zigzag, step, c.loop, static_cast<int>(played.size()));
        for (size_t i = 0; i < played.size(); ++i)
            ASSERT_EQ(played[i], expected[i])
                << "pitch " << c.pitch << " loop " << c.loop << " sample " << i;
        // The chunks add up to 625 samples. Even the slowest case without looping, pitch 0.3,
        // needs only about 337, so each of those has ended.
        EXPECT_EQ(s.isPlaying(), c.loop) << c.pitch;
        s.Stop();
    }
}

// Switching the object off silences both the clip and its one-shots, and a Play made while it is
// off does not take hold.
TEST_F(MixerTest, ASourceOnASwitchedOffObjectFallsSilent) {
    src().clip = constant_clip(0.3f, 5);
    src().Play();
    src().PlayOneShot(constant_clip(0.3f, 5));
    e->tick(testing::kFrame);
    speaker().SetActive(false);
    EXPECT_FALSE(src().isPlaying()) << "at once, not at the next mix";
    src().Play();  // played while its object is off
    e->tick(testing::kFrame);
    EXPECT_FALSE(src().isPlaying());
    EXPECT_TRUE(src().one_shots().empty());
    EXPECT_EQ(last_frame().first, 0);
}

// Sources that have nothing to play and nothing left to fade cost the mixer nothing; the
// others are mixed in the order they were added, whatever order they started in.
TEST_F(MixerTest, OnlySourcesThatSoundOrStillFadeAreMixed) {
    std::vector<AudioSource*> quiet;
    for (int i = 0; i < 50; ++i) quiet.push_back(&e->scene().create("Quiet").add<AudioSource>());
    auto live = [&] { return e->audio().live_sources(); };
    e->tick(testing::kFrame);
    EXPECT_TRUE(live().empty());

    quiet[7]->PlayOneShot(constant_clip(0.1f, 0.01));
    src().clip = constant_clip(0.1f, 5);
    src().Play();
    EXPECT_EQ(live(), (std::vector<AudioSource*>{&src(), quiet[7]})) << "in the order added";
    e->tick(testing::kFrame);

    src().Pause();
    testing::run_seconds(*e, 1);  // its read-out has faded, and the one-shot's too
    EXPECT_TRUE(live().empty());
    std::vector<float> out(64, 1.0f);
    src().GetOutputData(out, 0);
    EXPECT_EQ(out, std::vector<float>(64, 0.0f));

    src().UnPause();
    e->tick(testing::kFrame);
    EXPECT_EQ(live(), (std::vector<AudioSource*>{&src()}));
    EXPECT_NEAR(last_frame().first, 0.1f, 1e-3f) << "it picks up where it paused";

    e->scene().destroy(speaker());
    e->tick(testing::kFrame);
    EXPECT_TRUE(live().empty()) << "a source removed leaves the list";
}

TEST_F(MixerTest, TheMixStaysWithinFullScaleWhenSourcesPileUp) {
    src().clip = constant_clip(1, 1);
    src().Play();
    // With the main clip, six full-scale sounds add up to 6, which the mix has to bring back to at
    // most 1 without dropping below 0.9.
    for (int i = 0; i < 5; ++i) src().PlayOneShot(constant_clip(1, 1));
    e->tick(testing::kFrame);
    for (float x : e->audio().last_mix()) {
        EXPECT_LE(std::abs(x), 1.0f);
        EXPECT_GT(x, 0.9f);
    }
}

TEST(AudioClipTest, SamplesAreKeptIn16BitsClampedToFullScale) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {0, 0},   {0.25f, 8192 / 32767.0f}, {-0.5f, -16384 / 32767.0f},  {1, 1}, {-1, -1}, {3, 1},
        {-7, -1}, {0.4f / 32767, 0},        {0.6f / 32767, 1 / 32767.0f}};
    AudioClip clip;
    std::vector<float> values;
    for (const Case& c : cases) values.push_back(c.in);
    clip.set_samples(values);
    ASSERT_EQ(clip.samples.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_FLOAT_EQ(clip.sample(i), cases[i].out) << "from " << cases[i].in;
    EXPECT_DOUBLE_EQ(clip.length(), static_cast<double>(values.size()) / clip.sample_rate);
}

// Runs through every named clip, so a newly added sound is held to the same limits on length, peak
// and average level.
TEST(Synth, EveryClipIsAudibleBoundedAndOfASensibleLength) {
    Audio audio;
    ASSERT_FALSE(Audio::clip_names().empty());
    for (const std::string& name : Audio::clip_names()) {
        const ClipPtr c = audio.clip(name);
        ASSERT_NE(c, nullptr) << name;
        // Compares pointers: asking again has to return the same clip object, not an equal copy.
        EXPECT_EQ(audio.clip(name), c) << name << " is made once";
        EXPECT_GE(c->length(), 0.03) << name;
        EXPECT_LE(c->length(), 4.0) << name;
        double sum = 0;
        float peak = 0;
        for (size_t i = 0; i < c->samples.size(); ++i) {
            const float x = c->sample(i);
            sum += static_cast<double>(x) * x;
            peak = std::max(peak, std::abs(x));
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.3f) << name;
        // The root mean square catches a clip that has one loud peak but is otherwise almost
        // silent.
        EXPECT_GT(std::sqrt(sum / static_cast<double>(c->samples.size())), 0.01) << name;
        if (synth_clip_loops(name)) {
            // The end runs into the start as smoothly as neighbouring samples do.
            const float jump = std::abs(c->sample(c->samples.size() - 1) - c->sample(0));
            EXPECT_LT(jump, 0.2f) << name;
        } else {
            EXPECT_LT(std::abs(c->sample(0)), 0.05f) << name << " starts with a click";
            EXPECT_LT(std::abs(c->sample(c->samples.size() - 1)), 0.05f)
                << name << " stops with a click";
        }
    }
    EXPECT_EQ(audio.clip("no_such_sound"), nullptr);
    // Looks clips up by name prefix, here four variants for each floor.
    EXPECT_EQ(audio.clips("footstep_wood_").size(), 4u);
    EXPECT_EQ(audio.clips("footstep_concrete_").size(), 4u);
    // Compares the sample data, so variants that differ only in name would fail.
    EXPECT_NE(audio.clips("footstep_wood_")[0]->samples, audio.clips("footstep_wood_")[1]->samples);
}

}  // namespace
}  // namespace hh
