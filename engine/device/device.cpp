/*
 * Answers the game's requests to the host system: interface language, vibration and opening web
 * pages. A page is opened by a child process whose pid is kept in openers_, and reap later
 * collects its exit status. OpenURL therefore reports only that the opener started; a failure
 * after that shows up in the log once the child is reaped.
 */
#include "engine/device/device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>

#include "engine/log/log.h"

// POSIX leaves it to the program to declare this variable; the child is given the same environment
// through it.
extern char** environ;

namespace hh {

namespace {
constexpr const char* kOpener = "xdg-open";

bool is_web_address(const std::string& address) {
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}
}  // namespace

int Device::language_from_environment(const char* lc_all, const char* lc_messages,
                                      const char* lang) {
    for (const char* v : {lc_all, lc_messages, lang}) {
        // An empty variable counts as unset. With LC_ALL "en_US.UTF-8" and LANG "ru_RU.UTF-8" the
        // first one decides and the result is 0.
        if (!v || !*v) continue;
        const std::string value(v);
        return value.rfind("ru", 0) == 0 ? 1 : 0;
    }
    return 0;
}

int Device::system_language() const {
    return language_from_environment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                     std::getenv("LANG"));
}

void Device::Vibrate() {
    // Doors vibrate on every locked try; one line says it, not one per press.
    if (vibrations_++ == 0) log_.info("No vibration motor on this device; vibrations are counted");
}

bool Device::OpenURL(const std::string& address) {
    if (!is_web_address(address)) {
        log_.error("Not opening " + address + ": only http and https addresses are opened");
        return false;
    }
    // Recorded before the launch, so the list also holds addresses whose opener then fails to
    // start.
    opened_urls_.push_back(address);
    if (!launch_browser) {
        log_.info("Would open " + address + " (no browser in this run)");
        return true;
    }
    return start_opener(address);
}

bool Device::start_opener(const std::string& address) {
    // argv takes pointers to non-const char, hence the writable copies.
    std::string program = kOpener;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp reports a program it cannot execute (missing from PATH, say) as its result.
    const int error = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
    // The error number is the return value itself, so strerror gets it directly rather than errno.
    if (error != 0) {
        log_.error("Could not start " + std::string(kOpener) + " for " + address + ": " +
                   std::strerror(error));
        return false;
    }
    log_.info("Opening " + address + " with " + kOpener);
    // An exited child stays a zombie until it is waited for, so its pid must be kept.
    openers_.push_back({pid, address});
    return true;
}

// Exit status 0 is logged nowhere; a non-zero status or a signal is logged as an error.
void Device::report_exit(const Opener& opener, int status) {
    const std::string who = std::string(kOpener) + " for " + opener.address;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        log_.error(who + " failed with exit status " + std::to_string(WEXITSTATUS(status)));
    else if (WIFSIGNALED(status))
        log_.error(who + " was killed by signal " + std::to_string(WTERMSIG(status)));
}

void Device::reap(bool wait) {
    // The index moves on only past a running opener, since erasing an entry brings the next one to
    // the same index.
    for (size_t i = 0; i < openers_.size();) {
        int status = 0;
        // A result of 0 comes only with WNOHANG; without it the call blocks until this child
        // exits.
        const pid_t done = waitpid(openers_[i].pid, &status, wait ? 0 : WNOHANG);
        if (done == 0) {
            ++i;  // still running
            continue;
        }
        if (done == openers_[i].pid) report_exit(openers_[i], status);
        // done < 0: someone else reaped it; nothing more can be learnt.
        openers_.erase(openers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Device::reap_finished_openers() {
    if (!openers_.empty()) reap(false);
}

void Device::wait_for_openers() {
    reap(true);
}

}  // namespace hh
