#include "app/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "engine/core/engine.h"
#include "engine/device/device.h"

namespace hh {

namespace {
// The handler only raises this flag; the frame loops read it and do the saving.
std::atomic<bool> quit_signal{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler needs a lock-free flag");

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe calls in here: an atomic store, open, dup2 and close.
void on_quit_signal(int) {
    const int saved_errno = errno;
    quit_signal.store(true);
    // The headless driver may be about to wait for its next command line: from now on it reads
    // the end of its input instead of waiting for ever.
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        close(nothing);
    }
    errno = saved_errno;
}

// Started under nohup, a hang-up is meant to be ignored: keep it so.
bool inherited_as_ignored(int signal_number) {
    struct sigaction current {};
    return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}
}  // namespace

void install_quit_signals() {
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a driver blocked reading its script wakes up and sees the signal.
    action.sa_flags = 0;
    sigset_t quit_set;
    sigemptyset(&quit_set);
    for (const int signal_number : kQuitSignals) {
        if (signal_number == SIGHUP && inherited_as_ignored(SIGHUP)) continue;
        sigaction(signal_number, &action, nullptr);
        sigaddset(&quit_set, signal_number);
    }
    // A launcher may hand the signals down blocked; they must reach the handler.
    sigprocmask(SIG_UNBLOCK, &quit_set, nullptr);
}

bool poll_quit_signal(Engine& engine) {
    if (!quit_signal.load()) return false;
    if (!engine.device().quit_requested()) {
        engine.log().info("Quit signal received: saving and quitting");
        engine.device().Quit();
    }
    return true;
}

}  // namespace hh
