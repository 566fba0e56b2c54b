#include "engine/device/device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine/log/log.h"

extern char** environ;

namespace hh {

int Device::language_from_environment(const char* lc_all, const char* lc_messages,
                                      const char* lang) {
    for (const char* v : {lc_all, lc_messages, lang}) {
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
    ++vibrations_;
    log_.info("Вибрация (на этом устройстве нет вибромотора)");
}

bool Device::OpenURL(const std::string& address) {
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    if (!web) {
        log_.error("Адрес не открыт, это не веб-адрес: " + address);
        return false;
    }
    opened_urls_.push_back(address);
    log_.info("Открываю адрес: " + address);
    if (!launch_browser) return true;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log_.error("Не удалось запустить браузер (xdg-open) для " + address);
        return false;
    }
    // xdg-open hands the address to the browser and exits; don't leave it as a zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

}  // namespace hh
