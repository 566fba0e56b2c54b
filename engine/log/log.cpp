/*
 * Puts a level prefix on each line and sends it to memory, to stderr unless muted, and to the
 * attached file if one is open. The look-ups compare against the lines in memory.
 */
#include "engine/log/log.h"

#include <algorithm>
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
    // The 10001st line makes the oldest 5000 go, leaving 5001; trimming in blocks avoids shifting
    // the vector on every write.
    lines_.push_back(full);
    // Keep the in-memory tail bounded: a long session must not grow without limit.
    if (lines_.size() > 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
    if (to_stderr_) std::cerr << full << '\n';
    // Flushed line by line, so the last messages are not left in the stream's buffer if the
    // program dies.
    if (file_.is_open()) file_ << full << '\n' << std::flush;
}

bool Log::attach_file(const std::string& path) {
    // Append mode keeps what earlier runs wrote.
    file_.open(path, std::ios::app);
    return file_.is_open();
}

bool Log::has_line(Level level, const std::string& message) const {
    const std::string whole = prefix(level) + message;
    // A line that has been trimmed or cleared from memory is no longer found.
    return std::find(lines_.begin(), lines_.end(), whole) != lines_.end();
}

bool Log::has_message(const std::string& message) const {
    for (Level level : {Level::Info, Level::Warning, Level::Error})
        if (has_line(level, message)) return true;
    return false;
}

}  // namespace hh
