// Opening a link on a desktop: the system's opener program, started directly and reaped later.
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/device/device.h"
#include "engine/log/log.h"

extern char** environ;

namespace hh {

namespace {
constexpr const char* kOpener = "xdg-open";
}  // namespace

bool Device::start_opener(const std::string& address) {
    std::string program = kOpener;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp reports a program it cannot execute (missing from PATH, say) as its result.
    const int error = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
    if (error != 0) {
        log_.error("Could not start " + std::string(kOpener) + " for " + address + ": " +
                   std::strerror(error));
        return false;
    }
    log_.info("Opening " + address + " with " + kOpener);
    openers_.push_back({pid, address});
    return true;
}

void Device::report_exit(const Opener& opener, int status) {
    const std::string who = std::string(kOpener) + " for " + opener.address;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        log_.error(who + " failed with exit status " + std::to_string(WEXITSTATUS(status)));
    else if (WIFSIGNALED(status))
        log_.error(who + " was killed by signal " + std::to_string(WTERMSIG(status)));
}

void Device::reap(bool wait) {
    for (size_t i = 0; i < openers_.size();) {
        int status = 0;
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
