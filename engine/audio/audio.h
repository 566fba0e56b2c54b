#pragma once

// The audio model: clips are PCM buffers, sources play them, one mixer mixes them for the
// listener (the main camera). The mixer is also the clock: it advances with the frames (in real
// time, as sound does) with or without a sound device, so "is playing" and the sample read-out
// behave the same in tests as in the game. The window's sound device plays what it mixed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hh {

class Audio;
class Camera;
class GameObject;
class Scene;

struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    // Mono, in 16 bits (full scale is kFullScale): finer than the ear hears, and half the memory
    // of floats for the long ambience loops.
    std::vector<std::int16_t> samples;
    static constexpr float kFullScale = 32767;
    // Sample I in -1..1.
    float sample(size_t i) const { return static_cast<float>(samples[i]) * (1 / kFullScale); }
    // Stores VALUES (-1..1, clamped beyond) rounded to 16 bits.
    void set_samples(const std::vector<float>& values);
    double length() const {
        return samples.empty() ? 0.0 : static_cast<double>(samples.size()) / sample_rate;
    }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

struct StereoGain {
    float left = 1, right = 1;
};

class AudioSource : public Component {
  public:
    ClipPtr clip;
    float volume = 1;
    bool loop = false;
    float pitch = 1;          // playback speed; 2 is an octave up
    bool mute = false;        // keeps playing, silently
    float spatial_blend = 0;  // 0: heard as is (menus, the player's own body); 1: from its place
    float min_distance = 1;   // full loudness up to here
    float max_distance = 25;  // silent from here on

    void Play();
    // Stops the clip and every one-shot still sounding.
    void Stop();
    void Pause();
    void UnPause();
    // Plays ONE_SHOT on top of whatever plays, at VOLUME_SCALE times the source's volume.
    void PlayOneShot(const ClipPtr& one_shot, float volume_scale = 1);
    bool isPlaying() const { return playing_ && !paused_; }
    double playback_time() const;
    int play_count() const { return play_count_; }  // Play and PlayOneShot calls
    const std::vector<ClipPtr>& one_shots() const;

    // The source's latest output, after its volume and before the listener's: SAMPLES is filled
    // with the newest samples, the last one newest; zeros where nothing played. A source is
    // mono, so channel 0 and 1 read the same. At most kHistory samples are kept.
    static constexpr int kHistory = 16384;
    void GetOutputData(std::vector<float>& samples, int channel) const;

    // Whether anything would come out now (a clip or a one-shot, not paused).
    bool sounding() const { return !paused_ && (playing_ || !shots_.empty()); }
    // Renders FRAMES samples at RATE into OUT (mono, overwritten) and moves playback on.
    void render(int frames, int rate, float* out);
    // FRAMES of nothing, for a source that is not sounding.
    void render_silence(int frames);
    // Moves playback on by SECONDS without output.
    void advance(double seconds);
    // Whether its read-out still holds something other than silence.
    bool has_history() const { return !history_.empty(); }

  protected:
    void on_attach() override;
    void on_detach() override;
    // A source on a switched-off object falls silent and forgets what it played.
    void on_active_changed(bool active) override {
        if (!active) Stop();
    }

  private:
    friend class Audio;
    // It may sound from now on: the mixer takes it into its list.
    void wake();
    struct Voice {
        ClipPtr clip;
        double position = 0;  // in the clip's samples
        float gain = 1;
    };
    bool render_voice(Voice& v, bool looping, int frames, int rate, float* out) const;
    void remember(const float* out, int frames);
    void write_history(const float* samples, int frames);

    bool playing_ = false;
    bool paused_ = false;
    Voice main_;
    int play_count_ = 0;
    std::vector<Voice> shots_;  // one-shots still sounding
    mutable std::vector<ClipPtr> shot_clips_;
    std::vector<float> history_;  // ring of the last kHistory output samples
    size_t history_next_ = 0;
    int silent_run_ = 0;  // samples of silence since it last sounded
    Audio* audio_ = nullptr;
    bool listed_ = false;  // in the mixer's list of sources it renders
};

// The listener, the mixer and the clips the game makes at start.
class Audio {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    float listener_volume = 1;
    Vec3 listener_position{0, 0, 0};
    Quat listener_rotation{1, 0, 0, 0};

    // Synthesised clips shared by every scene ("click", "footstep_wood_0", "door_creak", ...).
    ClipPtr clip(const std::string& name);
    // Every clip whose name starts with PREFIX, in name order ("footstep_wood_").
    std::vector<ClipPtr> clips(const std::string& prefix);
    static const std::vector<std::string>& clip_names();

    void add(AudioSource* s) { sources_.push_back(s); }
    void remove(AudioSource* s);
    const std::vector<AudioSource*>& sources() const { return sources_; }
    // The sources the mixer renders: those sounding and those whose read-out still fades to
    // silence, in the order they were added. The others cost the mixer nothing.
    const std::vector<AudioSource*>& live_sources() const { return live_; }

    // The listener follows the scene's main camera; it stays where it was when there is none.
    // The camera is looked for again only when it is gone, switched off or no longer the main
    // one, or the scene changed; a camera without the main tag is looked for every frame.
    void follow_main_camera(const Scene& scene);
    // Mixes the samples that REAL_SECONDS of sound take; the device plays last_mix().
    void advance(double real_seconds);
    // Interleaved stereo of the latest advance, listener volume applied, within -1..1.
    const std::vector<float>& last_mix() const { return mix_; }
    long long mixed_frames() const { return mixed_frames_; }

    // Distance attenuation and pan of SOURCE for the listener, before the listener volume.
    StereoGain gains_for(const AudioSource& source) const;
    static float distance_gain(float distance, float min_distance, float max_distance);

  private:
    friend class AudioSource;
    // The camera the listener follows, and where to check that it is still there without
    // touching a camera that may have gone: its object's slot in the scene and its id.
    struct ListenerCamera {
        const Scene* scene = nullptr;
        int scene_load = 0;
        const Camera* camera = nullptr;
        const GameObject* object = nullptr;
        std::uint64_t object_id = 0;
        size_t slot = 0;
    };
    bool still_main(const Scene& scene) const;
    void find_main_camera(const Scene& scene);
    void mix(int frames);
    void take_live(AudioSource& s);

    ListenerCamera listener_camera_;

    std::vector<ClipPtr> clips_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioSource*> live_;  // by serial, as sources_ is
    std::vector<float> mix_, scratch_;
    double pending_frames_ = 0;
    long long mixed_frames_ = 0;
};

}  // namespace hh
