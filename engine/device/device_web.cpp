// Opening a link in a browser: a new tab from the page itself. Nothing is started, so there is
// nothing to reap.
#include <emscripten.h>

#include "engine/device/device.h"
#include "engine/log/log.h"

namespace hh {

namespace {
// True when a tab was asked for; node (the headless driver's tests) has no window to ask. The
// body is JavaScript, kept out of the C++ formatter's hands.
// clang-format off
EM_JS(int, hh_open_in_new_tab, (const char* address), {
    if (typeof window == 'undefined' || !window.open) return 0;
    window.open(UTF8ToString(address), '_blank', 'noopener');
    return 1;
});
// clang-format on
}  // namespace

bool Device::start_opener(const std::string& address) {
    if (!hh_open_in_new_tab(address.c_str())) {
        log_.error("Could not open " + address + ": no browser window");
        return false;
    }
    log_.info("Opening " + address + " in a new tab");
    return true;
}

void Device::reap_finished_openers() {}

void Device::wait_for_openers() {}

}  // namespace hh
