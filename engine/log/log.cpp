#include "engine/log/log.h"

#include <iostream>

namespace hh {

namespace {
const char* prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "[info] ";
        case Log::Level::Warning:
            return "[warning] ";
        case Log::Level::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::write(Level level, const std::string& line) {
    const std::string full = prefix(level) + line;
    lines_.push_back(full);
    // Keep the in-memory tail bounded: a long session must not grow without limit.
    if (lines_.size() > 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
    if (to_stderr_) std::cerr << full << '\n';
    if (file_.is_open()) file_ << full << '\n' << std::flush;
}

bool Log::attach_file(const std::string& path) {
    file_.open(path, std::ios::app);
    return file_.is_open();
}

bool Log::contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace hh
