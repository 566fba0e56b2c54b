#include "app/audio_device.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/audio.h"
#include "engine/log/log.h"

namespace hh {

namespace {
constexpr Uint32 kBytesPerFrame = sizeof(float) * Audio::kChannels;
// Enough queued sound to ride over a slow frame, little enough that a footstep follows its step.
constexpr Uint32 kPrimeFrames = Audio::kSampleRate / 25;      // 40 ms
constexpr Uint32 kMostQueuedFrames = Audio::kSampleRate / 6;  // 166 ms
}  // namespace

AudioDevice::~AudioDevice() {
    close();
}

namespace {
// A machine without a sound card or sound server (a build box, a virtual display) would only
// make the sound library print its complaints.
bool sound_may_be_there() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    const std::filesystem::path dir(runtime);
    return std::filesystem::exists(dir / "pulse" / "native", ec) ||
           std::filesystem::exists(dir / "pipewire-0", ec);
}
}  // namespace

bool AudioDevice::open(Log& log) {
    if (!sound_may_be_there()) {
        log.info("No sound card: the game runs without sound");
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = Audio::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Audio::kChannels;
    want.samples = 512;
    // No callback: the mixed frames are queued, and SDL converts them if the card wants another
    // format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        log.warning(std::string("The sound device did not open: ") + SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void AudioDevice::play(const std::vector<float>& stereo) {
    if (!device_) return;
    if (!primed_) {
        const std::vector<float> silence(kPrimeFrames * Audio::kChannels, 0.0f);
        SDL_QueueAudio(device_, silence.data(), kPrimeFrames * kBytesPerFrame);
        primed_ = true;
    }
    // After a stall the queue would lag behind the game: drop it and start fresh.
    if (SDL_GetQueuedAudioSize(device_) > kMostQueuedFrames * kBytesPerFrame) {
        SDL_ClearQueuedAudio(device_);
        primed_ = false;
    }
    if (!stereo.empty())
        SDL_QueueAudio(device_, stereo.data(), static_cast<Uint32>(stereo.size() * sizeof(float)));
}

}  // namespace hh
