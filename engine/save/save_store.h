#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace hh {

class Log;

// The saved-state store: typed values under string keys, kept in an SQLite file.
// Reads come from memory and writes are visible at once; save() makes every pending write
// durable in one transaction, so a killed process never loses a completed save.
class SaveStore {
  public:
    using Value = std::variant<int, float, std::string>;

    // Opens (or creates) the store at PATH. A file that is corrupt or is not a store is moved
    // aside with a timestamped name, the reason is logged, and the store starts empty.
    // An empty PATH gives a store that lives in memory only.
    SaveStore(const std::string& path, Log& log);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    bool HasKey(const std::string& key) const;
    // A missing key, or one holding another type, reads 0, 0.0 or the empty string.
    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Commits every write since the last save; returns false (and logs why) when it could not.
    bool Save();
    // Told after each commit, with the store as it now stands on disk: tests and the driver
    // check that no commit ever holds half of a story step.
    using CommitListener = std::function<void(const SaveStore&)>;
    void set_commit_listener(CommitListener listener) { on_commit_ = std::move(listener); }

    // The value held under KEY, if any (for the driver and tests).
    const Value* Find(const std::string& key) const;
    const std::map<std::string, Value>& All() const { return values_; }
    bool HasUnsavedChanges() const { return cleared_ || !dirty_.empty(); }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved at open, or empty.
    const std::string& moved_aside_to() const { return moved_aside_to_; }
    // True when nothing reaches the disk: an empty path, or a file that could not be used.
    bool in_memory() const { return in_memory_; }
    // True once the store at a path has shown it cannot keep progress: it fell back to memory,
    // its file is read-only, or a save failed (even if a later one succeeded). The game tells
    // the player; an empty path never sets it.
    bool cannot_write() const { return cannot_write_; }

  private:
    struct Db;
    // Damage means what the file holds cannot be read (any reason but those around the file)
    // and it is moved aside; a failure around it (locked, a disk error, no permission) leaves
    // the file alone.
    enum class Outcome { kOk, kDamaged, kFailed };
    void Open();
    Outcome OpenFile(std::string* reason);
    Outcome CheckFile(std::string* reason);
    bool IsOurSchema(const std::string& version, std::string* reason);
    Outcome LoadAll(std::string* reason);
    bool MakeParentDirectory(std::string* reason);
    void MoveAside(const std::string& reason);
    void FallBackToMemory(const std::string& reason);
    void OpenInMemory();
    void CheckWritable();
    int WritePending();
    void Set(const std::string& key, Value value);

    std::string path_;
    Log& log_;
    std::unique_ptr<Db> db_;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys written or deleted since the last save
    bool cleared_ = false;         // DeleteAll since the last save
    std::string moved_aside_to_;
    bool in_memory_ = true;
    bool cannot_write_ = false;
    CommitListener on_commit_;
};

}  // namespace hh
