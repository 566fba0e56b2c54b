#include "engine/audio/audio.h"

#include <algorithm>

#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"

namespace hh {

void AudioSource::Play() {
    ++play_count_;
    position_ = 0;
    paused_ = false;
    playing_ = clip != nullptr;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const ClipPtr& one_shot, float /*volume_scale*/) {
    ++play_count_;
    if (!one_shot) return;
    shots_.push_back(one_shot);
    shot_positions_.push_back(0);
}

void AudioSource::advance(double seconds) {
    if (playing_ && !paused_ && clip) {
        position_ += seconds;
        const double len = clip->length();
        if (position_ >= len) {
            if (loop && len > 0) position_ = std::fmod(position_, len);
            else Stop();
        }
    }
    for (size_t i = 0; i < shots_.size();) {
        shot_positions_[i] += seconds;
        if (shot_positions_[i] >= shots_[i]->length()) {
            shots_.erase(shots_.begin() + static_cast<long>(i));
            shot_positions_.erase(shot_positions_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void AudioSource::on_attach() { engine().audio().add(this); }
void AudioSource::on_detach() { engine().audio().remove(this); }

void Audio::remove(AudioSource* s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void Audio::advance(double real_seconds) {
    for (auto* s : sources_) s->advance(real_seconds);
}

namespace {
// A dry wooden click: a few milliseconds of decaying noise over a high tone.
ClipPtr make_click() {
    auto c = std::make_shared<AudioClip>();
    c->name = "click";
    const int n = c->sample_rate / 25;  // 40 ms
    std::uint32_t noise = 12345;
    for (int i = 0; i < n; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        const float t = static_cast<float>(i) / c->sample_rate;
        const float env = std::exp(-t * 160.0f);
        c->samples.push_back(env * (0.6f * white + 0.4f * std::sin(t * 2 * 3.14159f * 2200)));
    }
    return c;
}
}  // namespace

ClipPtr Audio::clip(const std::string& name) {
    for (const auto& c : clips_)
        if (c->name == name) return c;
    if (name == "click") {
        clips_.push_back(make_click());
        return clips_.back();
    }
    return nullptr;
}

}  // namespace hh
