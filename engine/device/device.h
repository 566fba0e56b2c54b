#pragma once

#include <string>
#include <vector>

namespace hh {

class Log;

// What the game asks of the phone or desktop it runs on.
class Device {
  public:
    explicit Device(Log& log) : log_(log) {}

    // 1 when the system language is Russian, else 0. Looks at LC_ALL, then LC_MESSAGES, then
    // LANG, the first one set and not empty deciding; a value starting with "ru" is Russian.
    int system_language() const;
    static int language_from_environment(const char* lc_all, const char* lc_messages,
                                         const char* lang);

    // One short vibration; there is no motor on a desktop, so it is logged.
    void Vibrate();
    // Opens ADDRESS in the system browser. Only http and https addresses are opened, and the
    // browser is started directly (no shell), so an address can never run a command.
    bool OpenURL(const std::string& address);
    void Quit() { quit_requested_ = true; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

    // Headless runs record instead of starting a browser.
    bool launch_browser = false;

    bool quit_requested() const { return quit_requested_; }
    int target_frame_rate() const { return target_frame_rate_; }
    int vibrations() const { return vibrations_; }
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }

  private:
    Log& log_;
    bool quit_requested_ = false;
    int target_frame_rate_ = 60;
    int vibrations_ = 0;
    std::vector<std::string> opened_urls_;
};

}  // namespace hh
