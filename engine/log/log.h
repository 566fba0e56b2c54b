#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace hh {

// The diagnostic log. Lines go to stderr (unless muted) and to a log file in the data
// directory once one is attached. Nothing here is ever shown to the player.
class Log {
  public:
    enum class Level { Info, Warning, Error };

    void info(const std::string& line) { write(Level::Info, line); }
    void warning(const std::string& line) { write(Level::Warning, line); }
    void error(const std::string& line) { write(Level::Error, line); }
    void write(Level level, const std::string& line);

    // Appends to FILE from now on; returns false (and keeps logging to stderr) if it can't.
    bool attach_file(const std::string& path);
    void set_stderr(bool on) { to_stderr_ = on; }

    // Every line written since the last clear ("[level] message"), kept for tests and the
    // driver's failure messages.
    const std::vector<std::string>& lines() const { return lines_; }
    // Whether MESSAGE was written whole at LEVEL; a part of a line never counts, so a check for
    // "7" cannot pass on an unrelated line that happens to hold a 7.
    bool has_line(Level level, const std::string& message) const;
    // The same at any level.
    bool has_message(const std::string& message) const;
    void clear() { lines_.clear(); }

  private:
    bool to_stderr_ = true;
    std::ofstream file_;
    std::vector<std::string> lines_;
};

}  // namespace hh
