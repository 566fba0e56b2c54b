#include "engine/save/save_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/log.h"

namespace hh {

namespace fs = std::filesystem;

namespace {

// Marks the file as one of ours, and lets a later build recognise the layout it finds.
constexpr int kSchemaVersion = 1;
// Long enough to ride out another process (a backup tool, a second copy of the game) holding
// the lock for a moment, short enough that the game never looks frozen.
constexpr int kBusyTimeoutMs = 2000;

// The user_version written here is kSchemaVersion; change both together.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS hh_store("
    "key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
    "PRAGMA user_version = 1;";
constexpr const char* kUpsertSql =
    "INSERT INTO hh_store(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kEraseSql = "DELETE FROM hh_store WHERE key = ?1";
constexpr const char* kClearSql = "DELETE FROM hh_store";
constexpr const char* kSelectSql = "SELECT key, kind, value FROM hh_store";

// The kind column; the numbers are on disk, never renumber them.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

// Failures that come from around the file (another process holding its lock, a disk that
// cannot be read, no memory, no permission) rather than from what the file holds. They may pass,
// so the file is left alone for the next start.
bool IsFailureAroundTheFile(int rc) {
    if (rc == SQLITE_IOERR_CORRUPTFS) return false;  // the file system says the file is bad
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// Anything else that stops the file being read (not a database, corrupt, a header this build
// cannot make sense of) is damage: a store that cannot be read never becomes readable again.
bool IsDamage(int rc) {
    return rc != SQLITE_OK && !IsFailureAroundTheFile(rc);
}

std::string Message(sqlite3* handle, int rc) {
    std::string text = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

std::string Describe(const std::string& path) {
    return "'" + path + "'";
}

// Exact comparison: 0.0f and -0.0f differ, and NaN equals NaN, because what matters is
// whether the bits on disk would change.
bool SameValue(const SaveStore::Value& a, const SaveStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof(float)) == 0;
    }
    return a == b;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// "<path>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3"... when earlier damage already took it.
std::string FreeDamagedName(const std::string& path) {
    const std::string base = path + ".damaged-" + Timestamp();
    std::string name = base;
    std::error_code ec;
    for (int counter = 2; fs::exists(name, ec); ++counter)
        name = base + "-" + std::to_string(counter);
    return name;
}

}  // namespace

// One open connection and the statements Save() reuses.
struct SaveStore::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* clear = nullptr;

    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_finalize(clear);
        // Closing with a transaction still open rolls it back, which is what a store that was
        // never saved should do.
        sqlite3_close_v2(handle);
    }

    int Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

    // Runs a statement that yields one text cell (a pragma, a count) into OUT.
    int QueryText(const char* sql, std::string* out) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                *out = text ? reinterpret_cast<const char*>(text) : "";
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                out->clear();
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(stmt);
        return rc;
    }

    // Runs a statement and gathers the first column of every row.
    int QueryColumn(const char* sql, std::vector<std::string>* out) {
        out->clear();
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out->push_back(text ? reinterpret_cast<const char*>(text) : "");
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int CreateSchema() {
        // One transaction, so a crash never leaves the table without the version marking it ours.
        int rc = Exec("BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) rc = Exec(kCreateSchema);
        if (rc == SQLITE_OK) rc = Exec("COMMIT");
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(handle)) Exec("ROLLBACK");
        return rc;
    }

    int Prepare() {
        const unsigned flags = SQLITE_PREPARE_PERSISTENT;
        int rc = sqlite3_prepare_v3(handle, kUpsertSql, -1, flags, &upsert, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(handle, kEraseSql, -1, flags, &erase, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(handle, kClearSql, -1, flags, &clear, nullptr);
        return rc;
    }

    // Steps a write statement once and readies it for the next use.
    static int Run(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int BindKey(sqlite3_stmt* stmt, const std::string& key) {
        return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()),
                                 SQLITE_TRANSIENT);
    }

    int WriteValue(const std::string& key, const Value& value) {
        int rc = BindKey(upsert, key);
        if (rc != SQLITE_OK) return rc;
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, kKindInt);
            rc = sqlite3_bind_int(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, kKindFloat);
            // SQLite has no NaN; a float row with no value reads back as NaN.
            rc = std::isnan(*f) ? sqlite3_bind_null(upsert, 3)
                                : sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert, 2, kKindString);
            rc = sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(upsert);
            return rc;
        }
        return Run(upsert);
    }

    int EraseKey(const std::string& key) {
        const int rc = BindKey(erase, key);
        return rc == SQLITE_OK ? Run(erase) : rc;
    }

    // Reads every row into VALUES, counting in SKIPPED the rows this build cannot make sense of.
    int LoadInto(std::map<std::string, Value>* values, int* skipped) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(handle, kSelectSql, -1, &stmt, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            if (!LoadRow(stmt, values)) ++*skipped;
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    static std::string Bytes(sqlite3_stmt* stmt, int column) {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                    : std::string();
    }

    static bool LoadRow(sqlite3_stmt* stmt, std::map<std::string, Value>* values) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return false;
        const std::string key = Bytes(stmt, 0);
        const int kind = sqlite3_column_int(stmt, 1);
        const int type = sqlite3_column_type(stmt, 2);
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 i = sqlite3_column_int64(stmt, 2);
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
                return false;
            (*values)[key] = static_cast<int>(i);
        } else if (kind == kKindFloat && type == SQLITE_FLOAT) {
            (*values)[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else if (kind == kKindFloat && type == SQLITE_NULL) {
            (*values)[key] = std::numeric_limits<float>::quiet_NaN();
        } else if (kind == kKindString && type == SQLITE_TEXT) {
            (*values)[key] = Bytes(stmt, 2);
        } else {
            return false;
        }
        return true;
    }
};

SaveStore::SaveStore(const std::string& path, Log& log) : path_(path), log_(log) {
    Open();
}

SaveStore::~SaveStore() = default;

bool SaveStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

const SaveStore::Value* SaveStore::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int SaveStore::GetInt(const std::string& key) const {
    const Value* value = Find(key);
    const int* i = value ? std::get_if<int>(value) : nullptr;
    return i ? *i : 0;
}

float SaveStore::GetFloat(const std::string& key) const {
    const Value* value = Find(key);
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : 0.0f;
}

std::string SaveStore::GetString(const std::string& key) const {
    const Value* value = Find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string();
}

void SaveStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void SaveStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void SaveStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void SaveStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else {
        // Scripts set the same value every frame; that must not turn into disk writes.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    dirty_.insert(key);
}

void SaveStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_.insert(key);
}

void SaveStore::DeleteAll() {
    // Nothing in memory and nothing pending means the file is already empty.
    if (values_.empty() && dirty_.empty()) return;
    values_.clear();
    dirty_.clear();  // the clear covers every earlier write and delete
    cleared_ = true;
}

bool SaveStore::Save() {
    if (!HasUnsavedChanges()) return true;
    if (!db_) {
        log_.error("save store: cannot save " + Describe(path_) + ": no database is open");
        cannot_write_ = !path_.empty();
        return false;
    }
    const int rc = WritePending();
    if (rc != SQLITE_OK) {
        const std::string why = Message(db_->handle, rc);
        // A failed COMMIT can leave the transaction open; undo it so the file stays at the
        // last completed save and the next Save() starts clean.
        if (!sqlite3_get_autocommit(db_->handle)) db_->Exec("ROLLBACK");
        log_.error("save store: could not save " + Describe(path_) + ": " + why +
                   "; the changes stay pending and the next save retries");
        cannot_write_ = !path_.empty();
        return false;
    }
    dirty_.clear();
    cleared_ = false;
    if (on_commit_) on_commit_(*this);
    return true;
}

// Writes the clear (if any) and then every dirty key, all inside one transaction.
int SaveStore::WritePending() {
    int rc = db_->Exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    if (cleared_) rc = Db::Run(db_->clear);
    for (auto key = dirty_.begin(); rc == SQLITE_OK && key != dirty_.end(); ++key) {
        const auto it = values_.find(*key);
        rc = it == values_.end() ? db_->EraseKey(*key) : db_->WriteValue(*key, it->second);
    }
    if (rc != SQLITE_OK) return rc;
    return db_->Exec("COMMIT");
}

void SaveStore::Open() {
    in_memory_ = true;
    if (path_.empty()) {
        OpenInMemory();
        return;
    }
    std::string reason;
    if (!MakeParentDirectory(&reason)) {
        FallBackToMemory(reason);
        return;
    }
    Outcome outcome = OpenFile(&reason);
    if (outcome == Outcome::kDamaged) {
        MoveAside(reason);
        if (moved_aside_to_.empty()) {
            FallBackToMemory("the damaged file could not be moved aside");
            return;
        }
        outcome = OpenFile(&reason);
    }
    if (outcome != Outcome::kOk) {
        FallBackToMemory(reason);
        return;
    }
    in_memory_ = false;
    CheckWritable();
}

// A file we may read but not write (its permissions, a read-only mount) still loads, so the
// player keeps what was saved; only the saves will fail.
void SaveStore::CheckWritable() {
    if (sqlite3_db_readonly(db_->handle, "main") != 1) return;
    cannot_write_ = true;
    log_.error("save store: " + Describe(path_) +
               " is read-only; progress is kept in memory only and will not survive a restart");
}

bool SaveStore::MakeParentDirectory(std::string* reason) {
    const fs::path parent = fs::path(path_).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    if (fs::is_directory(parent, ec)) return true;
    fs::create_directories(parent, ec);
    if (!ec) return true;
    *reason = "cannot create the directory '" + parent.string() + "': " + ec.message();
    return false;
}

void SaveStore::FallBackToMemory(const std::string& reason) {
    cannot_write_ = true;
    log_.error("save store: cannot use " + Describe(path_) + ": " + reason +
               "; progress is kept in memory only and will not survive a restart");
    OpenInMemory();
}

void SaveStore::OpenInMemory() {
    db_.reset();
    values_.clear();
    auto db = std::make_unique<Db>();
    int rc = sqlite3_open_v2(":memory:", &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) rc = db->Exec(kCreateSchema);
    if (rc == SQLITE_OK) rc = db->Prepare();
    if (rc != SQLITE_OK) {
        log_.error("save store: even an in-memory database failed: " + Message(db->handle, rc));
        return;  // without db_ reads and writes still work; Save() reports the failure
    }
    db_ = std::move(db);
}

// On kOk db_ is open and values_ holds the file's contents; otherwise db_ is closed and
// REASON says why.
SaveStore::Outcome SaveStore::OpenFile(std::string* reason) {
    values_.clear();
    db_ = std::make_unique<Db>();
    const int rc = sqlite3_open_v2(path_.c_str(), &db_->handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Outcome outcome = Outcome::kFailed;
    if (rc != SQLITE_OK) {
        *reason = "cannot open the file: " + Message(db_->handle, rc);
    } else {
        sqlite3_extended_result_codes(db_->handle, 1);
        sqlite3_busy_timeout(db_->handle, kBusyTimeoutMs);
        outcome = CheckFile(reason);
        if (outcome == Outcome::kOk) outcome = LoadAll(reason);
    }
    if (outcome != Outcome::kOk) {
        db_.reset();
        values_.clear();
    }
    return outcome;
}

// Decides whether the open file is a healthy store, an empty file to start in, or damage,
// and readies a usable one for saving.
SaveStore::Outcome SaveStore::CheckFile(std::string* reason) {
    const auto fail = [&](const std::string& what, int rc) {
        *reason = what + ": " + Message(db_->handle, rc);
        return IsDamage(rc) ? Outcome::kDamaged : Outcome::kFailed;
    };
    std::string check;
    int rc = db_->QueryText("PRAGMA quick_check", &check);
    if ((rc & 0xff) == SQLITE_NOTADB) return fail("it is not a database", rc);
    if ((rc & 0xff) == SQLITE_CORRUPT) return fail("the database is corrupt", rc);
    if (IsDamage(rc)) return fail("it cannot be read as a database", rc);
    if (rc != SQLITE_OK) return fail("cannot read the file", rc);
    if (check != "ok") {
        *reason = "the database is corrupt: quick_check says '" + check + "'";
        return Outcome::kDamaged;
    }

    std::string objects;
    std::string version;
    rc = db_->QueryText("SELECT count(*) FROM sqlite_master", &objects);
    if (rc == SQLITE_OK) rc = db_->QueryText("PRAGMA user_version", &version);
    if (rc != SQLITE_OK) return fail("cannot read the schema", rc);
    const bool fresh = objects == "0" && version == "0";
    if (!fresh && !IsOurSchema(version, reason)) return Outcome::kDamaged;

    // The rollback journal with full syncs is what makes a save all-or-nothing even when the
    // process dies or the power goes in the middle of it.
    std::string mode;
    rc = db_->QueryText("PRAGMA journal_mode = DELETE", &mode);
    // Another connection keeping the file in its own journal mode: not the file's fault.
    if (rc == SQLITE_OK && mode != "delete") rc = SQLITE_BUSY;
    if (rc == SQLITE_OK) rc = db_->Exec("PRAGMA synchronous = FULL");
    if (rc == SQLITE_OK && fresh) rc = db_->CreateSchema();
    if (rc == SQLITE_OK) rc = db_->Prepare();
    if (rc != SQLITE_OK) return fail("cannot set up the database", rc);
    return Outcome::kOk;
}

// A store holds exactly our table, with our columns, under our version number.
bool SaveStore::IsOurSchema(const std::string& version, std::string* reason) {
    std::vector<std::string> tables;
    std::vector<std::string> columns;
    const int rc_tables = db_->QueryColumn(
        "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", &tables);
    const int rc_columns = db_->QueryColumn(
        "SELECT name || ' ' || type || ' ' || pk FROM pragma_table_info('hh_store')", &columns);
    const std::vector<std::string> expected = {"key TEXT 1", "kind INTEGER 0", "value  0"};
    if (rc_tables != SQLITE_OK || rc_columns != SQLITE_OK) {
        *reason = "it is not a save store: its schema cannot be read";
    } else if (tables != std::vector<std::string>{"hh_store"}) {
        std::string found;
        for (const auto& table : tables) found += (found.empty() ? "" : ", ") + table;
        *reason = "it is not a save store: it holds the tables [" + found + "]";
    } else if (columns != expected) {
        *reason = "it is not a save store: its table hh_store has other columns";
    } else if (version != std::to_string(kSchemaVersion)) {
        *reason = "it is not a save store this build knows: its version is " + version;
    } else {
        return true;
    }
    return false;
}

SaveStore::Outcome SaveStore::LoadAll(std::string* reason) {
    int skipped = 0;
    const int rc = db_->LoadInto(&values_, &skipped);
    if (rc != SQLITE_OK) {
        *reason = "cannot read the values: " + Message(db_->handle, rc);
        return IsDamage(rc) ? Outcome::kDamaged : Outcome::kFailed;
    }
    if (skipped > 0)
        log_.warning("save store: skipped " + std::to_string(skipped) + " unreadable rows in " +
                     Describe(path_));
    return Outcome::kOk;
}

void SaveStore::MoveAside(const std::string& reason) {
    db_.reset();  // the file must be closed before it is renamed
    moved_aside_to_.clear();
    const std::string target = FreeDamagedName(path_);
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
        log_.error("save store: " + Describe(path_) + " is damaged (" + reason +
                   ") and could not be moved to " + Describe(target) + ": " + ec.message());
        return;
    }
    // A journal left next to the damaged file belongs to it; left in place, it could be
    // played back into the new store.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
    }
    moved_aside_to_ = target;
    log_.error("save store: " + Describe(path_) + " is damaged (" + reason + "); moved it to " +
               Describe(target) + " and started an empty store");
}

}  // namespace hh
