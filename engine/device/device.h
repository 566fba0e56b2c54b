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

    // One short vibration; a desktop has no motor, so it is only counted (and said once).
    void Vibrate();
    // Opens ADDRESS in the system browser: on a desktop through xdg-open, found on PATH, started
    // directly (no shell), so an address can never run a command; in a web page as a new tab.
    // Only http and https addresses are opened. False when the address is refused or the opener
    // cannot start; an opener that starts and then fails is logged when it is reaped.
    bool OpenURL(const std::string& address);
    void Quit() { quit_requested_ = true; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

    // Reaps openers that have exited and logs those that failed. Never waits, so the frame
    // loop calls it every frame.
    void reap_finished_openers();
    // Waits until every opener started so far has exited, then reaps them as above.
    void wait_for_openers();
    int openers_running() const { return static_cast<int>(openers_.size()); }

    // Off by default, so tests and headless runs only record the address; the windowed game
    // turns it on.
    bool launch_browser = false;

    bool quit_requested() const { return quit_requested_; }
    int target_frame_rate() const { return target_frame_rate_; }
    int vibrations() const { return vibrations_; }
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }

  private:
    struct Opener {
        int pid;
        std::string address;
    };
    bool start_opener(const std::string& address);
    void report_exit(const Opener& opener, int status);
    void reap(bool wait);

    Log& log_;
    bool quit_requested_ = false;
    int target_frame_rate_ = 60;
    int vibrations_ = 0;
    std::vector<std::string> opened_urls_;
    std::vector<Opener> openers_;
};

}  // namespace hh
