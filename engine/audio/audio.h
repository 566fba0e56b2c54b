#pragma once

// The audio model: clips are PCM buffers, sources play them. Playback advances with the frames
// (in real time, as sound does), with or without a sound device, so "is playing" behaves the
// same in tests as in the game.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace hh {

struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    std::vector<float> samples;  // mono, -1..1
    double length() const {
        return samples.empty() ? 0.0 : static_cast<double>(samples.size()) / sample_rate;
    }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioSource : public Component {
public:
    ClipPtr clip;
    float volume = 1;
    bool loop = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const ClipPtr& one_shot, float volume_scale = 1);
    bool isPlaying() const { return playing_ && !paused_; }
    double playback_time() const { return position_; }
    int play_count() const { return play_count_; }         // Play and PlayOneShot calls
    const std::vector<ClipPtr>& one_shots() const { return shots_; }

    // Called by the engine each frame with real seconds.
    void advance(double seconds);

protected:
    void on_attach() override;
    void on_detach() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    int play_count_ = 0;
    std::vector<ClipPtr> shots_;  // one-shots still sounding
    std::vector<double> shot_positions_;
};

// The listener and the clips the game makes at start.
class Audio {
public:
    float listener_volume = 1;
    // Short synthesised clips shared by every scene ("click" for menu buttons, ...).
    ClipPtr clip(const std::string& name);

    void add(AudioSource* s) { sources_.push_back(s); }
    void remove(AudioSource* s);
    void advance(double real_seconds);
    const std::vector<AudioSource*>& sources() const { return sources_; }

private:
    std::vector<ClipPtr> clips_;
    std::vector<AudioSource*> sources_;
};

}  // namespace hh
