#include "engine/device/device.h"

#include <cstdlib>

#include "engine/log/log.h"

namespace hh {

namespace {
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

}  // namespace hh
