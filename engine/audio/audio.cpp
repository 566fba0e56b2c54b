#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/render/projection.h"
#include "engine/render/render_components.h"

namespace hh {

void AudioClip::set_samples(const std::vector<float>& values) {
    samples.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(values[i], -1.0f, 1.0f) * kFullScale));
}

void AudioSource::Play() {
    ++play_count_;
    main_ = {clip, 0, 1};
    paused_ = false;
    playing_ = clip != nullptr && !clip->samples.empty();
    wake();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    main_.position = 0;
    shots_.clear();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
    wake();
}

void AudioSource::PlayOneShot(const ClipPtr& one_shot, float volume_scale) {
    ++play_count_;
    if (!one_shot || one_shot->samples.empty()) return;
    shots_.push_back({one_shot, 0, std::max(0.0f, volume_scale)});
    wake();
}

void AudioSource::wake() {
    if (audio_ && !listed_ && sounding()) audio_->take_live(*this);
}

double AudioSource::playback_time() const {
    if (!main_.clip || main_.clip->sample_rate <= 0) return 0;
    return main_.position / main_.clip->sample_rate;
}

const std::vector<ClipPtr>& AudioSource::one_shots() const {
    shot_clips_.clear();
    for (const Voice& v : shots_) shot_clips_.push_back(v.clip);
    return shot_clips_;
}

namespace {

// At the clip's own rate the read position stays on whole samples: a plain scaled copy, which
// is what the interpolation below gives there, without the per-sample checks.
int add_whole_samples(const AudioClip& c, size_t at, int frames, float gain, float* out) {
    const int run = static_cast<int>(std::min(static_cast<size_t>(frames), c.samples.size() - at));
    for (int i = 0; i < run; ++i) out[i] += gain * c.sample(at + static_cast<size_t>(i));
    return run;
}

// How many steps surely keep the position before the clip's last sample, where the next
// sample needs no wrap check; one step is left as a margin for the sums' rounding.
int steps_before_last(double position, double step, double n, int frames) {
    if (step <= 0) return position < n - 1 ? frames : 0;
    const double room = std::floor((n - 1 - position) / step) - 1;
    return room <= 0 ? 0 : static_cast<int>(std::min(room, static_cast<double>(frames)));
}

}  // namespace

bool AudioSource::render_voice(Voice& v, bool looping, int frames, int rate, float* out) const {
    const AudioClip& c = *v.clip;
    const double n = static_cast<double>(c.samples.size());
    const double step = std::max(0.0f, pitch) * v.clip->sample_rate / rate;
    const float gain = volume * v.gain * (mute ? 0.0f : 1.0f);
    int i = 0;
    while (i < frames) {
        if (v.position >= n) {
            if (!looping) return false;
            v.position = std::fmod(v.position, n);
        }
        if (step == 1.0 && v.position == std::floor(v.position)) {
            const int run =
                add_whole_samples(c, static_cast<size_t>(v.position), frames - i, gain, out + i);
            v.position += run;
            i += run;
            continue;
        }
        const int clear = std::min(steps_before_last(v.position, step, n, frames - i), frames - i);
        for (const int end = i + clear; i < end; ++i) {
            const auto at = static_cast<size_t>(v.position);
            const double frac = v.position - static_cast<double>(at);
            const float a = c.sample(at), b = c.sample(at + 1);
            out[i] += gain * static_cast<float>(a + (b - a) * frac);
            v.position += step;
        }
        if (i == frames) break;
        // Near the end of the clip, one sample at a time.
        const auto at = static_cast<size_t>(v.position);
        const double frac = v.position - static_cast<double>(at);
        const size_t next = at + 1 < c.samples.size() ? at + 1 : (looping ? 0 : at);
        const float a = c.sample(at), b = c.sample(next);
        out[i] += gain * static_cast<float>(a + (b - a) * frac);
        v.position += step;
        ++i;
    }
    if (v.position >= n && !looping) return false;
    return true;
}

void AudioSource::render(int frames, int rate, float* out) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    if (!sounding()) {
        render_silence(frames);
        return;
    }
    wake();  // rendered from outside the mixer, its read-out now fades with the mix
    if (playing_ && main_.clip && !render_voice(main_, loop, frames, rate, out)) Stop();
    std::erase_if(shots_, [&](Voice& v) { return !render_voice(v, false, frames, rate, out); });
    remember(out, frames);
}

void AudioSource::advance(double seconds) {
    const int frames = static_cast<int>(std::lround(std::max(0.0, seconds) * Audio::kSampleRate));
    std::vector<float> scratch(static_cast<size_t>(frames));
    render(frames, Audio::kSampleRate, scratch.data());
}

void AudioSource::render_silence(int frames) {
    if (history_.empty() || frames <= 0) return;
    silent_run_ += frames;
    // A whole window of silence reads the same as no history, which costs nothing to keep.
    if (silent_run_ >= kHistory) {
        history_.clear();
        history_next_ = 0;
        return;
    }
    write_history(nullptr, frames);
}

void AudioSource::remember(const float* out, int frames) {
    silent_run_ = 0;
    if (history_.empty()) history_.assign(kHistory, 0);
    write_history(out, frames);
}

// Into the ring in at most two runs, where it wraps; no samples (null) writes zeros.
void AudioSource::write_history(const float* samples, int frames) {
    size_t left = std::min(static_cast<size_t>(frames), history_.size());
    if (samples) samples += static_cast<size_t>(frames) - left;  // only the newest fit
    while (left > 0) {
        const size_t run = std::min(left, history_.size() - history_next_);
        float* to = history_.data() + history_next_;
        if (samples) {
            std::copy(samples, samples + run, to);
            samples += run;
        } else {
            std::fill(to, to + run, 0.0f);
        }
        history_next_ = (history_next_ + run) % history_.size();
        left -= run;
    }
}

void AudioSource::GetOutputData(std::vector<float>& samples, int /*channel*/) const {
    const size_t n = samples.size();
    std::fill(samples.begin(), samples.end(), 0.0f);
    if (history_.empty()) return;
    const size_t kept = std::min(n, history_.size());
    for (size_t i = 0; i < kept; ++i) {
        const size_t back = kept - i;  // 1 is the newest
        samples[n - back] = history_[(history_next_ + history_.size() - back) % history_.size()];
    }
}

void AudioSource::on_attach() {
    audio_ = &engine().audio();
    audio_->add(this);
    wake();
}
void AudioSource::on_detach() {
    engine().audio().remove(this);
}

void Audio::remove(AudioSource* s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
    if (s->listed_) std::erase(live_, s);
    s->listed_ = false;
    s->audio_ = nullptr;
}

void Audio::take_live(AudioSource& s) {
    s.listed_ = true;
    const auto at = std::upper_bound(
        live_.begin(), live_.end(), &s,
        [](const AudioSource* a, const AudioSource* b) { return a->serial() < b->serial(); });
    live_.insert(at, &s);
}

ClipPtr Audio::clip(const std::string& name) {
    for (const auto& c : clips_)
        if (c->name == name) return c;
    ClipPtr made = synthesize_clip(name);
    if (made) clips_.push_back(made);
    return made;
}

std::vector<ClipPtr> Audio::clips(const std::string& prefix) {
    std::vector<ClipPtr> out;
    for (const auto& name : clip_names())
        if (name.rfind(prefix, 0) == 0) out.push_back(clip(name));
    return out;
}

const std::vector<std::string>& Audio::clip_names() {
    return synth_clip_names();
}

namespace {
constexpr const char* kMainCameraTag = "MainCamera";
}  // namespace

bool Audio::still_main(const Scene& scene) const {
    const ListenerCamera& c = listener_camera_;
    if (!c.camera || c.scene != &scene || c.scene_load != scene.engine().scene_loads())
        return false;
    // The slot is read before the camera: an object removed since is never touched.
    const auto& objects = scene.objects();
    if (c.slot >= objects.size() || objects[c.slot].get() != c.object ||
        c.object->id() != c.object_id)
        return false;
    return !c.object->destroyed() && c.camera->enabled && c.object->tag == kMainCameraTag &&
           c.object->active_in_hierarchy();
}

void Audio::find_main_camera(const Scene& scene) {
    listener_camera_ = {};
    const Camera* cam = main_camera(scene);
    if (!cam) return;
    const auto& objects = scene.objects();
    const GameObject* object = &cam->object();
    const auto at = std::find_if(objects.begin(), objects.end(),
                                 [&](const auto& o) { return o.get() == object; });
    listener_camera_ = {&scene,       scene.engine().scene_loads(),
                        cam,          object,
                        object->id(), static_cast<size_t>(at - objects.begin())};
}

void Audio::follow_main_camera(const Scene& scene) {
    if (!still_main(scene)) find_main_camera(scene);
    if (const Camera* cam = listener_camera_.camera) {
        listener_position = cam->object().position();
        listener_rotation = cam->object().rotation();
    }
}

float Audio::distance_gain(float d, float min_d, float max_d) {
    min_d = std::max(min_d, 1e-3f);
    max_d = std::max(max_d, min_d);
    if (d >= max_d) return 0;
    const float inverse = min_d / std::max(d, min_d);
    // The last fifth of the range fades to silence, so nothing stops with a jump at the edge.
    const float fade = math::clamp01((max_d - d) / (0.2f * max_d));
    return inverse * fade;
}

StereoGain Audio::gains_for(const AudioSource& s) const {
    const float blend = math::clamp01(s.spatial_blend);
    if (blend <= 0) return {1, 1};
    const Vec3 to_source = s.object().position() - listener_position;
    const float d = glm::length(to_source);
    const float gain = math::lerp(1.0f, distance_gain(d, s.min_distance, s.max_distance), blend);
    const float pan =
        d > 1e-4f ? blend * glm::dot(to_source / d, listener_rotation * Vec3{1, 0, 0}) : 0.0f;
    return {gain * std::min(1.0f, 1 - pan), gain * std::min(1.0f, 1 + pan)};
}

void Audio::advance(double real_seconds) {
    pending_frames_ += std::max(0.0, real_seconds) * kSampleRate;
    const int frames = static_cast<int>(std::floor(pending_frames_));
    pending_frames_ -= frames;
    mix(frames);
}

namespace {
// Loud mixes bend smoothly toward full scale instead of clipping.
float soft_limit(float x) {
    const float a = std::abs(x);
    if (a <= 0.8f) return x;
    return std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), x);
}
void add_panned(const float* mono, int frames, StereoGain g, float* stereo) {
    for (int i = 0; i < frames; ++i) {
        stereo[2 * i] += mono[i] * g.left;
        stereo[2 * i + 1] += mono[i] * g.right;
    }
}
}  // namespace

void Audio::mix(int frames) {
    mix_.assign(static_cast<size_t>(frames) * kChannels, 0.0f);
    if (frames <= 0) return;
    scratch_.resize(static_cast<size_t>(frames));
    mixed_frames_ += frames;
    const float master = std::max(0.0f, listener_volume);
    for (AudioSource* s : std::vector<AudioSource*>(live_)) {
        // Switched-off objects were stopped as they went; one played while off stays silent.
        if (!s->object().active_in_hierarchy()) s->Stop();
        if (!s->sounding()) {
            s->render_silence(frames);
            continue;
        }
        s->render(frames, kSampleRate, scratch_.data());
        const StereoGain g = gains_for(*s);
        // Out of earshot it still plays on and keeps its read-out; it only adds nothing.
        if (g.left == 0 && g.right == 0) continue;
        add_panned(scratch_.data(), frames, g, mix_.data());
    }
    // Silent with nothing left to fade: out of the list until it plays again.
    std::erase_if(live_, [](AudioSource* s) {
        if (s->sounding() || s->has_history()) return false;
        s->listed_ = false;
        return true;
    });
    for (float& x : mix_) x = soft_limit(x * master);
}

}  // namespace hh
