#pragma once

// The sound card: plays what the engine's mixer mixed each frame. The mixer keeps the clock,
// so the device only queues; a short buffer absorbs uneven frames.

#include <cstdint>
#include <vector>

namespace hh {

class Log;

class AudioDevice {
  public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (and a log line) when there is no sound device; the game then plays silently.
    bool open(Log& log);
    void close();
    bool is_open() const { return device_ != 0; }
    // Interleaved stereo floats at the mixer's rate.
    void play(const std::vector<float>& stereo);

  private:
    std::uint32_t device_ = 0;
    bool primed_ = false;
};

}  // namespace hh
