#include "engine/save/save_store.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "support/log_lines.h"
#include "tiny_sqlite_file.h"

namespace hh {
namespace {

// PATH.damaged-YYYYMMDD-HHMMSS, with -N added when that name was taken.
bool IsMovedAsideName(const std::string& name, const std::string& path) {
    const std::string prefix = path + ".damaged-";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    // True when COUNT digits stand at FROM. The length is checked first, so a short name gives
    // false and no character past its end is read.
    auto digits = [&](size_t from, size_t count) {
        if (rest.size() < from + count) return false;
        for (size_t i = from; i < from + count; ++i)
            if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
        return true;
    };
    // Eight digits fill places 0 to 7, the dash is at 8 and six digits fill 9 to 14, 15 characters
    // in all. The size test has to come before rest[8] is read.
    if (!digits(0, 8) || rest.size() < 15 || rest[8] != '-' || !digits(9, 6)) return false;
    if (rest.size() == 15) return true;
    // With "-2" added the rest is 17 characters long and digits(16, 1) checks the "2". A dash with
    // nothing after it gives 16 and is refused.
    return rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16);
}

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, with no error raised.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes can be read back at once.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A real store at PATH holding COUNT strings of LENGTH bytes, written from scratch.
void WriteStore(const std::string& path, int count, size_t length) {
    fs::remove(path);
    // A log of its own keeps the setup's messages out of the lines the calling test checks.
    Log quiet;
    quiet.set_stderr(false);
    SaveStore store(path, quiet);
    for (int i = 0; i < count; ++i)
        store.SetString("note" + std::to_string(i), std::string(length, 'x'));
    // A failed ASSERT returns from this helper only; the test is marked as failed but its caller
    // goes on.
    ASSERT_TRUE(store.Save());
}

// Compares floats by representation, since == cannot tell 0.0f from -0.0f and does not hold for
// NaN. Copying with memcpy avoids reading the float through a pointer of another type.
uint32_t Bits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Every test gets its own empty directory, removed afterwards.
class SaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log_.set_stderr(false);
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and a random number keep test runs on the same machine from sharing a
        // directory.
        dir_ =
            fs::temp_directory_path() / ("hh_save_store_" + name + "_" + std::to_string(getpid()) +
                                         "_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed cleanup there and does not throw out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    Log log_;
    fs::path dir_;
};

TEST_F(SaveStoreTest, ReadsFollowTheLastWriteOfEachType) {
    // The same rules hold whether the store lives in a file or in memory only.
    for (const std::string& path : {PathOf("save.db"), std::string()}) {
        SCOPED_TRACE("path '" + path + "'");
        SaveStore store(path, log_);
        EXPECT_EQ(store.in_memory(), path.empty());

        EXPECT_FALSE(store.HasKey("door"));
        EXPECT_EQ(store.Find("door"), nullptr);
        // A missing key reads as the zero value of the type asked for, so only HasKey or Find can
        // tell it from a stored zero.
        EXPECT_EQ(store.GetInt("door"), 0);
        EXPECT_EQ(store.GetFloat("door"), 0.0f);
        EXPECT_EQ(store.GetString("door"), "");
        EXPECT_FALSE(store.HasUnsavedChanges());

        store.SetInt("door", 3);
        EXPECT_TRUE(store.HasKey("door"));
        EXPECT_EQ(store.GetInt("door"), 3);
        // Values are not converted between types: the stored int 3 reads as 0.0f, not 3.0f.
        EXPECT_EQ(store.GetFloat("door"), 0.0f);
        EXPECT_EQ(store.GetString("door"), "");

        store.SetString("door", "open");
        EXPECT_EQ(store.GetInt("door"), 0);
        EXPECT_EQ(store.GetString("door"), "open");
        ASSERT_NE(store.Find("door"), nullptr);
        EXPECT_TRUE(std::holds_alternative<std::string>(*store.Find("door")));

        store.SetFloat("door", 0.5f);
        EXPECT_EQ(store.GetFloat("door"), 0.5f);
        EXPECT_EQ(store.GetString("door"), "");
        // Three writes of three types went to one key, and each replaced the one before.
        EXPECT_EQ(store.All().size(), 1u);

        store.DeleteKey("door");
        // Deleting a key that was never set is allowed and does nothing.
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("door"));
        EXPECT_EQ(store.GetFloat("door"), 0.0f);
        EXPECT_TRUE(store.All().empty());

        // Rewriting a saved key with the value it already has leaves nothing to save...
        store.SetInt("lamp", 1);
        store.SetFloat("fuel", 0.0f);
        // Saving succeeds for the memory store as well and clears its unsaved state.
        EXPECT_TRUE(store.Save());
        store.SetInt("lamp", 1);
        store.SetFloat("fuel", 0.0f);
        EXPECT_FALSE(store.HasUnsavedChanges());
        // ...but a float whose bits differ is a change even when it compares equal.
        store.SetFloat("fuel", -0.0f);
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    // Asking for a memory store with an empty path is a normal choice and logs nothing, unlike the
    // fallback from an unusable path.
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveStoreTest, OnlySavedWritesSurviveReopening) {
    const std::string path = PathOf("save.db");
    {
        SaveStore store(path, log_);
        store.SetInt("chapter", 1);
        store.SetString("note", "basement");
        store.SetFloat("fuel", 0.25f);
        ASSERT_TRUE(store.Save());
        store.SetInt("chapter", 2);
        store.SetInt("unsaved", 7);
        store.DeleteKey("note");
    }  // destroyed without saving: the last three writes are gone
    {
        SaveStore store(path, log_);
        EXPECT_EQ(store.GetInt("chapter"), 1);
        EXPECT_EQ(store.GetString("note"), "basement");
        EXPECT_EQ(store.GetFloat("fuel"), 0.25f);
        EXPECT_FALSE(store.HasKey("unsaved"));
        store.DeleteKey("note");
        store.SetString("chapter", "two");  // another type under a saved key
        ASSERT_TRUE(store.Save());
    }
    {
        SaveStore store(path, log_);
        EXPECT_FALSE(store.HasKey("note"));
        EXPECT_EQ(store.GetString("chapter"), "two");
        EXPECT_EQ(store.GetInt("chapter"), 0);
        // The clear shows in this store at once, but the file keeps its contents until Save().
        store.DeleteAll();
        EXPECT_TRUE(store.All().empty());
    }  // an unsaved DeleteAll loses nothing
    {
        SaveStore store(path, log_);
        // The two are "chapter" and "fuel"; "note" was deleted and saved in an earlier block.
        EXPECT_EQ(store.All().size(), 2u);
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    {
        SaveStore store(path, log_);
        EXPECT_TRUE(store.All().empty());
        store.SetInt("old", 1);
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Save());
        // The clear must land before the writes that follow it, including a rewrite of a key
        // the clear removed.
        store.DeleteAll();
        store.SetInt("kept", 2);
        store.SetInt("new", 3);
        ASSERT_TRUE(store.Save());
    }
    SaveStore store(path, log_);
    // "old" is gone and "kept" holds 2. Had the clear been applied after the writes, the map would
    // be empty; had it been dropped, "old" would still be here.
    EXPECT_EQ(store.All(), (std::map<std::string, SaveStore::Value>{{"kept", 2}, {"new", 3}}));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveStoreTest, ValuesRoundTripBitForBit) {
    // These are values that a detour through text or a careless comparison could change: fractions
    // with no exact binary form, negative zero, the extremes and the infinities. 16777217 is 2^24
    // + 1, which a float cannot hold, so the literal itself is already 16777216.
    const std::vector<float> floats = {0.1f,
                                       1.0f / 3.0f,
                                       -0.0f,
                                       16777217.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    const std::string russian = "Дверь в подвал заперта. Ключ — у сторожа, ёлки-палки!";
    // The length is given because construction from the literal alone would stop at the zero byte
    // and leave just "a".
    const std::string with_nul("a\0b", 3);
    const std::string path = PathOf("save.db");
    {
        SaveStore store(path, log_);
        for (size_t i = 0; i < floats.size(); ++i)
            store.SetFloat("f" + std::to_string(i), floats[i]);
        // NaN is kept out of the list because its check is isnan, not equality of bits.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetString("записка", russian);
        store.SetString("empty", "");
        store.SetString(with_nul, with_nul);
        // If keys were cut at a zero byte, this one and the one above would be the same and one
        // value would overwrite the other.
        store.SetString("a", "not the key above");
        ASSERT_TRUE(store.Save());
    }
    SaveStore store(path, log_);
    for (size_t i = 0; i < floats.size(); ++i) {
        const std::string key = "f" + std::to_string(i);
        ASSERT_NE(store.Find(key), nullptr) << key;
        // The type is checked first because a value stored under another type would read as 0.0f
        // and hide the real cause.
        ASSERT_TRUE(std::holds_alternative<float>(*store.Find(key))) << key;
        EXPECT_EQ(Bits(store.GetFloat(key)), Bits(floats[i])) << key << " = " << floats[i];
    }
    ASSERT_NE(store.Find("nan"), nullptr);
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetString("записка"), russian);
    // GetString gives "" for a missing key too, so presence and type are what prove that the empty
    // string was stored.
    ASSERT_TRUE(store.HasKey("empty"));
    EXPECT_TRUE(std::holds_alternative<std::string>(*store.Find("empty")));
    EXPECT_EQ(store.GetString(with_nul), with_nul);
    EXPECT_EQ(store.GetString("a"), "not the key above");
    // Loading values from the file does not count as changing them.
    EXPECT_FALSE(store.HasUnsavedChanges());
}

// Many keys per save give a partly applied one many places to show: some keys would hold the new
// generation and others the old.
constexpr int kWriterKeys = 300;

// The writer the durability test kills: every generation rewrites all keys and saves, then
// reports the generation it completed. It never returns into the test framework.
[[noreturn]] void RunWriter(const std::string& path, int report_fd) {
    Log log;
    log.set_stderr(false);
    SaveStore store(path, log);
    // Built once, so the time between a report and the next Save() is tiny and a kill sent
    // right after a report lands inside that Save().
    std::vector<std::string> keys;
    for (int k = 0; k < kWriterKeys; ++k) keys.push_back("k" + std::to_string(k));
    // Carries on from the generation found in the file. In the first round "gen" is missing and
    // reads as 0, so counting starts at 1.
    for (int generation = store.GetInt("gen") + 1;; ++generation) {
        for (const std::string& key : keys) store.SetInt(key, generation);
        store.SetInt("gen", generation);
        // _exit ends the forked copy without running the exit handlers and stream flushes
        // inherited from the test process. The codes 2 and 3 tell a failed save from a failed
        // report in the status the parent prints.
        if (!store.Save()) _exit(2);
        // Sent only after Save() succeeded, so a number that reaches the parent must be found in
        // the file later.
        if (write(report_fd, &generation, sizeof generation) != sizeof generation) _exit(3);
    }
}

// Reads one generation number, looping because read may return fewer bytes than asked. It gives
// false on an error or once the writer's end is closed. The writer sends each number in one small
// pipe write, which is not split, so at the end of the stream *generation still holds the last
// full report.
bool ReadReport(int fd, int* generation) {
    char* out = reinterpret_cast<char*>(generation);
    size_t got = 0;
    while (got < sizeof *generation) {
        const ssize_t n = read(fd, out + got, sizeof *generation - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// Blocks until COUNT more files in the watched directory have been created, written or removed
// (or the writer's pipe closes), so a kill can land anywhere inside a save, not only right
// after a report. Returns false if the writer went away.
bool WaitForFileChanges(int inotify_fd, int report_fd, int count) {
    // The events are read in place from this buffer, so it needs their alignment.
    alignas(inotify_event) char buffer[4096];
    while (count > 0) {
        // No events are requested for the pipe, yet poll still reports a hang-up or error on it.
        // Unread reports therefore do not wake the wait, while a writer that died does.
        pollfd fds[2] = {{inotify_fd, POLLIN, 0}, {report_fd, 0, 0}};
        if (poll(fds, 2, -1) < 0 || (fds[1].revents & (POLLHUP | POLLERR))) return false;
        if (!(fds[0].revents & POLLIN)) continue;
        const ssize_t n = read(inotify_fd, buffer, sizeof buffer);
        // One read can return several events, each followed by len bytes of file name, so the step
        // is the header plus that length. COUNT may drop below zero here, which the outer loop
        // accepts. A failed read gives -1 and skips this loop.
        for (ssize_t at = 0; at < n; --count) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return true;
}

void DropPendingEvents(int inotify_fd) {
    alignas(inotify_event) char buffer[4096];
    // Relies on the descriptor being non-blocking: with the queue empty read returns -1 and the
    // loop ends, where a blocking one would hang.
    while (read(inotify_fd, buffer, sizeof buffer) > 0) {
    }
}

// A few dozen kills in every test run; HH_KILL_ROUNDS=1000 (or more) for the long proof.
int KillRounds() {
    const char* rounds = std::getenv("HH_KILL_ROUNDS");
    // atoi gives 0 for text that is not a number, so an unset, unreadable, zero or negative
    // setting falls back to 36.
    const int wanted = rounds ? std::atoi(rounds) : 0;
    return wanted > 0 ? wanted : 36;
}

TEST_F(SaveStoreTest, KilledWriterLeavesTheLastCompletedSave) {
    const std::string path = PathOf("save.db");
    // The fixed seed repeats the same choices in every run, though where each kill lands still
    // depends on timing.
    std::mt19937 rng(1187);
    // At least one report per round means that at least one save was completed, which the check
    // against the previous round relies on.
    std::uniform_int_distribution<int> reports_before_kill(1, 4);
    // Zero kills right after a report; the largest counts reach through a whole save's
    // journal and file writes.
    std::uniform_int_distribution<int> changes_before_kill(0, 12);
    const int inotify_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(inotify_fd, 0);
    // Watching the directory and not the file also catches the journal being created, written and
    // removed.
    ASSERT_GE(inotify_add_watch(inotify_fd, dir_.c_str(), IN_CREATE | IN_MODIFY | IN_DELETE), 0);
    int previous = 0;
    for (int round = 0; round < KillRounds(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path, fds[1]);
        }
        // The parent must give up its copy of the write end, or reads would block after the
        // child's death and not see the end of the stream.
        close(fds[1]);
        const int wanted = reports_before_kill(rng);
        int reported = 0;
        bool writer_alive = true;
        for (int i = 0; i < wanted && writer_alive; ++i)
            writer_alive = ReadReport(fds[0], &reported);
        // Events left from the saves already reported would satisfy the wait at once and pull
        // every kill towards the same moment.
        DropPendingEvents(inotify_fd);
        if (writer_alive)
            writer_alive = WaitForFileChanges(inotify_fd, fds[0], changes_before_kill(rng));
        // SIGKILL cannot be caught, so the writer gets no chance to finish or tidy up.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Checked after the child has been reaped, so that a failure leaves no process behind and
        // can show its status.
        ASSERT_TRUE(writer_alive) << "the writer stopped on its own, status " << status;
        // Reports the writer got out before it died still count: if this process was slow to
        // read, the writer may be a few saves ahead of what was read so far.
        while (ReadReport(fds[0], &reported)) {
        }
        close(fds[0]);

        SaveStore store(path, log_);
        ASSERT_FALSE(store.in_memory());
        ASSERT_EQ(store.moved_aside_to(), "");
        const int generation = store.GetInt("gen");
        // If the last report was 7, the file holds 7, or 8 when the kill fell between a finished
        // save and its report. Less than 7 would be a lost save, and 9 would mean a save went
        // unreported.
        ASSERT_GE(generation, reported);
        ASSERT_LE(generation, reported + 1);
        ASSERT_GT(generation, previous);
        // The writer's 300 keys and "gen" itself.
        ASSERT_EQ(store.All().size(), kWriterKeys + 1u);
        // Every key must carry the same generation; a mixture would be a save that was applied in
        // part.
        for (int k = 0; k < kWriterKeys; ++k)
            ASSERT_EQ(store.GetInt("k" + std::to_string(k)), generation) << "key k" << k;
        previous = generation;
    }
    close(inotify_fd);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveStoreTest, DamagedFilesAreMovedAsideAndReplaced) {
    struct Case {
        std::string name;
        std::function<void(const std::string&)> make;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"random bytes",
         [](const std::string& path) {
             std::mt19937 rng(5);
             std::string bytes(3000, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             WriteFile(path, bytes);
         },
         "it is not a database: file is not a database (code 26)"},
        {"text file",
         [](const std::string& path) { WriteFile(path, "Hollow House save\nchapter=3\n"); },
         "it is not a database: file is not a database (code 26)"},
        {"truncated store",
         [](const std::string& path) {
             // 400 strings of 60 bytes are 24000 bytes, which takes many pages, so halving the
             // file cuts off pages that its header still counts.
             WriteStore(path, 400, 60);
             fs::resize_file(path, fs::file_size(path) / 2);
         },
         "the database is corrupt: database disk image is malformed (code 11)"},
        {"store with a scribbled key index",
         [](const std::string& path) {
             // A small store is three pages: header and schema, the values, the key index.
             // Reading the values never touches the index, so only a full check sees this.
             WriteStore(path, 3, 10);
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             // Pages are 4096 bytes, so offset 8192 is where the third one starts, and the write
             // below covers all of it.
             file.seekp(2 * 4096);
             file << std::string(4096, '\xff');
         },
         "the database is corrupt: quick_check says '*** in database main ***\n"
         "Page 3: btreeInitPage() returns error code 11'"},
        {"store from a newer build",
         [](const std::string& path) {
             WriteStore(path, 3, 10);
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(60);  // the header's user version, big-endian
             // The length 4 is needed because the literal starts with zero bytes. Read big-endian,
             // the four bytes give version 7.
             file << std::string("\0\0\0\x07", 4);
         },
         "it is not a save store this build knows: its version is 7"},
        {"another program's database",
         [](const std::string& path) {
             // This file is sound SQLite, so only a look at its tables can tell that it belongs to
             // something else.
             WriteFile(path, testing::TinySqliteFile(
                                 "scores", "CREATE TABLE scores(name TEXT, points INTEGER)"));
         },
         "it is not a save store: it holds the tables [scores]"},
        {"our table name with other columns",
         [](const std::string& path) {
             // Here the table name matches and the columns do not, so a check of the name alone
             // would accept it.
             WriteFile(path, testing::TinySqliteFile("hh_store",
                                                     "CREATE TABLE hh_store(key TEXT, value)"));
         },
         "it is not a save store: its table hh_store has other columns"},
    };
    // Every case damages the same path, within the same second more often than not: each copy
    // moved aside must get a name of its own and keep its bytes.
    const std::string path = PathOf("save.db");
    // The text at the end identifies the journal after the move. SQLite does not replay a journal
    // whose header is zeroed, so the damaged file keeps the bytes it was given.
    const std::string stale_journal = std::string(512, '\0') + "left by a crash";
    std::vector<std::pair<std::string, std::string>> moved;  // new path, original bytes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(path);
        WriteFile(path + "-journal", stale_journal);
        // Taken before the store opens, because opening moves the file away from this path.
        const std::string original = ReadFile(path);
        log_.clear();
        {
            SaveStore store(path, log_);
            const std::string& aside = store.moved_aside_to();
            ASSERT_FALSE(aside.empty());
            EXPECT_TRUE(IsMovedAsideName(aside, path)) << aside;
            EXPECT_EQ(ReadFile(aside), original);
            // The journal has to move along with its database; left behind, it would sit beside
            // the new store under the old name.
            EXPECT_EQ(ReadFile(aside + "-journal"), stale_journal);
            EXPECT_TRUE(testing::Logged(log_, Log::Level::Error,
                                        "save store: '" + path + "' is damaged (" + c.reason +
                                            "); moved it to '" + aside +
                                            "' and started an empty store"));
            EXPECT_FALSE(store.in_memory());
            EXPECT_TRUE(store.All().empty());
            for (const auto& [earlier, bytes] : moved) EXPECT_NE(aside, earlier);
            moved.emplace_back(aside, original);
            store.SetString("after", c.name);
            ASSERT_TRUE(store.Save());
        }
        log_.clear();
        // Opens the replacement: it must be healthy, keep its data and cause no second move.
        SaveStore reopened(path, log_);
        EXPECT_EQ(reopened.moved_aside_to(), "");
        EXPECT_EQ(reopened.GetString("after"), c.name);
        EXPECT_TRUE(log_.lines().empty());
    }
    // Looks at all the copies again at the end, since a later case could have overwritten an
    // earlier one after its own check passed.
    for (const auto& [aside, bytes] : moved) EXPECT_EQ(ReadFile(aside), bytes) << aside;
}

// A header this build cannot make sense of is damage like any other: the file goes aside with
// its bytes, and the fresh store in its place keeps saves from then on.
TEST_F(SaveStoreTest, AnUnreadableHeaderIsDamageToo) {
    struct Case {
        std::string name;
        size_t offset;
        std::string bytes;
    };
    const auto random_bytes = [](unsigned seed, size_t count) {
        std::mt19937 rng(seed);
        std::string bytes(count, '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        return bytes;
    };
    std::vector<Case> cases;
    // The schema cookie, the schema format, the cache size and the largest root page.
    for (unsigned seed = 1; seed <= 6; ++seed)
        cases.push_back(
            {"16 random bytes at 40, seed " + std::to_string(seed), 40, random_bytes(seed, 16)});
    cases.push_back({"schema format 9", 44, std::string("\0\0\0\x09", 4)});
    cases.push_back({"text encoding 7", 56, std::string("\0\0\0\x07", 4)});
    cases.push_back({"page size 1000", 16, std::string("\x03\xe8", 2)});
    cases.push_back({"payload fractions", 21, std::string("\x10\x10\x10", 3)});
    cases.push_back({"the whole header", 0, random_bytes(99, 100)});

    const std::string path = PathOf("save.db");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStore(path, 3, 10);
        {
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(static_cast<std::streamoff>(c.offset));
            file << c.bytes;
        }
        const std::string damaged = ReadFile(path);
        log_.clear();
        {
            SaveStore store(path, log_);
            const std::string& aside = store.moved_aside_to();
            ASSERT_FALSE(aside.empty()) << "not moved aside; the log holds "
                                        << (log_.lines().empty() ? "" : log_.lines().back());
            EXPECT_EQ(ReadFile(aside), damaged);
            EXPECT_FALSE(store.in_memory());
            EXPECT_FALSE(store.cannot_write());
            EXPECT_TRUE(store.All().empty());
            store.SetString("after", c.name);
            ASSERT_TRUE(store.Save());
            fs::remove(aside);
        }
        SaveStore reopened(path, log_);
        EXPECT_EQ(reopened.moved_aside_to(), "");
        EXPECT_EQ(reopened.GetString("after"), c.name);
    }
}

TEST_F(SaveStoreTest, MissingDataDirectoryIsCreated) {
    // Two directory levels are missing here, and one has a space in its name.
    const std::string path = PathOf("profiles/player one/save.db");
    {
        SaveStore store(path, log_);
        EXPECT_FALSE(store.in_memory());
        store.SetInt("chapter", 4);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(fs::is_regular_file(path));
    SaveStore store(path, log_);
    EXPECT_EQ(store.GetInt("chapter"), 4);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveStoreTest, UnusablePathFallsBackToMemoryAndTouchesNothing) {
    WriteFile(PathOf("blocker"), "a file where a directory should be");
    fs::create_directories(PathOf("a folder"));
    // A healthy store that cannot be read right now (a directory squats on its journal's name)
    // is not damage: it must not be moved aside.
    WriteStore(PathOf("unreadable.db"), 3, 10);
    fs::create_directory(PathOf("unreadable.db-journal"));
    const std::string unreadable_bytes = ReadFile(PathOf("unreadable.db"));

    struct Case {
        std::string path;
        std::string reason;
    };
    // The cases fail at three different steps: creating the parent directory, opening the file and
    // reading it. Each reason must name its own step.
    const Case cases[] = {
        {PathOf("blocker/save.db"),
         "cannot create the directory '" + PathOf("blocker") + "': Not a directory"},
        {PathOf("a folder"), "cannot open the file: unable to open database file (code 14)"},
        {PathOf("unreadable.db"), "cannot read the file: disk I/O error (code 266)"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        log_.clear();
        SaveStore store(path, log_);
        EXPECT_TRUE(store.in_memory());
        // Already true after opening, before any save has been tried.
        EXPECT_TRUE(store.cannot_write());
        EXPECT_EQ(store.moved_aside_to(), "");
        EXPECT_TRUE(testing::Logged(log_, Log::Level::Error,
                                    "save store: cannot use '" + path + "': " + reason +
                                        "; progress is kept in memory only and will not "
                                        "survive a restart"));
        EXPECT_TRUE(store.All().empty());
        store.SetInt("chapter", 2);
        store.SetString("note", "still playable");
        // The result is left unchecked; what counts is that the values can still be read
        // afterwards.
        store.Save();
        EXPECT_EQ(store.GetInt("chapter"), 2);
        EXPECT_EQ(store.GetString("note"), "still playable");
    }
    EXPECT_EQ(ReadFile(PathOf("blocker")), "a file where a directory should be");
    EXPECT_TRUE(fs::is_empty(PathOf("a folder")));
    EXPECT_EQ(ReadFile(PathOf("unreadable.db")), unreadable_bytes);
    // The four entries are the blocker, the folder, the store and the directory on its journal's
    // name. A fifth would be a stray file or a copy moved aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

TEST_F(SaveStoreTest, FailedSaveKeepsChangesForTheNextSave) {
    const std::string path = PathOf("save.db");
    {
        SaveStore store(path, log_);
        store.SetInt("chapter", 1);
        store.SetInt("doomed", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.cannot_write());

        // A directory where the journal must go makes every write fail, even for root.
        fs::create_directory(path + "-journal");
        store.SetInt("chapter", 2);
        store.DeleteKey("doomed");
        // Both a changed value and a deletion are pending here, so the retry has to carry each
        // kind.
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.cannot_write()) << "the player is to be told";
        EXPECT_TRUE(testing::Logged(log_, Log::Level::Error,
                                    "save store: could not save '" + path +
                                        "': disk I/O error (code 266)" +
                                        "; the changes stay pending and the next save retries"));
        EXPECT_TRUE(store.HasUnsavedChanges());
        // The failed save does not roll memory back: reads still give the new value and the
        // deleted key stays absent.
        EXPECT_EQ(store.GetInt("chapter"), 2);
        EXPECT_FALSE(store.HasKey("doomed"));

        fs::remove(path + "-journal");
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    SaveStore store(path, log_);
    // "doomed" must be missing from the file as well, which shows that the deletion was retried
    // and not just the write.
    EXPECT_EQ(store.All(), (std::map<std::string, SaveStore::Value>{{"chapter", 2}}));
}

}  // namespace
}  // namespace hh
