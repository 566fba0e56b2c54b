#include "app/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/engine.h"
#include "engine/device/device.h"

namespace hh {

namespace {
volatile std::sig_atomic_t quit_signal = 0;

void on_quit_signal(int) {
    quit_signal = 1;
    // The headless driver may be about to wait for its next command line: from now on it reads
    // the end of its input instead of waiting for ever. (Both calls are safe in a handler.)
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        close(nothing);
    }
}
}  // namespace

void install_quit_signals() {
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a driver blocked reading its script wakes up and sees the signal.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A launcher may hand the signals down blocked; they must reach the handler.
    sigset_t quit_set;
    sigemptyset(&quit_set);
    sigaddset(&quit_set, SIGTERM);
    sigaddset(&quit_set, SIGINT);
    sigprocmask(SIG_UNBLOCK, &quit_set, nullptr);
}

bool poll_quit_signal(Engine& engine) {
    if (!quit_signal) return false;
    if (!engine.device().quit_requested()) {
        engine.log().info("Quit signal received: saving and quitting");
        engine.device().Quit();
    }
    return true;
}

}  // namespace hh
