/*
 * Tests the SQLite store where the disk matters: odd rows, killed processes, broken or locked
 * files, and files it may not write. The fixture gives each test its own folder, and many tests
 * end one store and open a second on the same path, because only that shows what reached the file.
 * Rows the store would never write go in through a raw connection, and crashes are played out in
 * forked children. Those children report by exit code, signal or pipe, since a failed expectation
 * inside them would not reach the parent's test result.
 */
#include "TempFolder.h"

#include "platform/engine/Log.h"
#include "platform/storage/SqlitePrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Outcome = pk::SqlitePrefStore::OpenOutcome;
namespace fs = std::filesystem;

// Reads the whole file unchanged. A file that does not exist gives an empty string, which lets the
// corruption test ask for a -wal file in cases that have none.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces any earlier content. The temporary stream is flushed and closed at the end of the
// statement, so the file is complete on return.
void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Appends to the name itself: prefs.db and "-wal" give prefs.db-wal. The / operator would make it
// an entry inside prefs.db instead.
fs::path WithSuffix(fs::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

// A second, raw connection to the same file, as another process would hold.
class RawDb {
public:
    // Opening also creates a missing database once something is written, which MakeForeignLayout
    // relies on. EXPECT is used because an ASSERT returns from the function, which a constructor
    // does not allow.
    explicit RawDb(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
    }
    ~RawDb() { sqlite3_close(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // Gives back SQLite's result code and drops the error text; callers compare the code with
    // SQLITE_OK.
    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* _db = nullptr;
};

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return _folder.Path() / "prefs.db"; }
    TempFolder _folder;
};

// Uses each text both as key and as value. Deleting the text plus one more quote succeeds without
// matching a row, and the second store then shows that the table and all its rows are still there.
TEST_F(SqlitePrefStoreTest, text_that_looks_like_sql_is_stored_as_data) {
    const std::string tricky[] = {
        "x'); DROP TABLE prefs; --",
        "\" OR 1=1 --",
        "'; DELETE FROM prefs WHERE '1'='1",
        "?1 ?2 :name @v $x %",
        "prefs",
    };
    {
        pk::SqlitePrefStore store(File());
        ASSERT_TRUE(store.SetInt("Bag.money", 42));
        for (const auto& t : tricky) ASSERT_TRUE(store.SetString(t, t)) << t;
        for (const auto& t : tricky) EXPECT_TRUE(store.DeleteKey(t + "'")) << "a near miss deletes nothing";
    }
    pk::SqlitePrefStore store(File());
    EXPECT_EQ(store.GetInt("Bag.money"), 42);
    for (const auto& t : tricky) EXPECT_EQ(store.GetString(t), t);
    ASSERT_TRUE(store.DeleteKey(tricky[0]));
    EXPECT_FALSE(store.HasKey(tricky[0]));
    EXPECT_TRUE(store.HasKey(tricky[1]));
}

TEST_F(SqlitePrefStoreTest, a_stored_integer_outside_32_bits_reads_as_the_default) {
    // Rows another program (or an older build) could leave under the integer kind.
    const struct {
        // Goes into the SQL twice: quoted as the key, so a failing row names itself, and bare as
        // the value, so SQLite gives it its natural type.
        const char* value;
        std::int32_t expect;
    } rows[] = {
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -5},
        {"-2147483649", -5},
        {"4294967296", -5},  // would wrap to 0
        {"9223372036854775807", -5},
        {"-9223372036854775808", -5},
        {"1.5", -5},  // a REAL is not an integer
    };
    { pk::SqlitePrefStore store(File()); }
    {
        // The store opened and closed just before has created the prefs table that these inserts
        // need.
        RawDb db(File());
        for (const auto& r : rows) {
            const std::string sql = std::string("INSERT INTO prefs (name, kind, value) VALUES ('") + r.value +
                                    "', 1, " + r.value + ")";  // 1: the integer kind
            ASSERT_EQ(db.Exec(sql.c_str()), SQLITE_OK) << sql;
        }
    }
    pk::SqlitePrefStore store(File());
    for (const auto& r : rows) EXPECT_EQ(store.GetInt(r.value, -5), r.expect) << r.value;
}

// The child writes keys in order and reports each index through a pipe only after the write
// returned. The parent kills it after 300 reports, so every index found in the pipe is a promise
// the reopened file must keep.
TEST_F(SqlitePrefStoreTest, every_write_that_returned_survives_a_killed_process) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // Opened after the fork, because an SQLite connection must not be carried from one process
        // into another.
        pk::SqlitePrefStore store(File());
        // Far more than can be written before the parent's kill arrives.
        for (std::int32_t i = 0; i < 100000000; ++i) {
            // The value follows from the index, so the parent can work it out without being told:
            // write 3 stores 22. It is at least 1 and so never equals the -1 default used when
            // reading back, and it stays below 700 million, well within 32 bits.
            if (!store.SetInt("Crash." + std::to_string(i), i * 7 + 1)) ::_exit(3);
            // A full pipe blocks the child here, so it cannot run far ahead of a slow parent.
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(fds[1]);

    // Collects one whole index even if read delivers it in pieces, and returns nothing at end of
    // file or on an error. End of file comes only because the parent has closed its own copy of
    // the write end; otherwise the loop after the kill would wait forever.
    auto readReport = [&]() -> std::optional<std::int32_t> {
        std::int32_t i = 0;
        auto* bytes = reinterpret_cast<char*>(&i);
        std::size_t got = 0;
        while (got < sizeof i) {
            const auto n = ::read(fds[0], bytes + got, sizeof i - got);
            if (n <= 0) return std::nullopt;
            got += static_cast<std::size_t>(n);
        }
        return i;
    };
    // Both the number of reports seen and the next index expected, so a gap or a repeat fails at
    // once.
    std::int32_t reported = 0;
    while (reported < 300) {
        auto i = readReport();
        ASSERT_TRUE(i) << "the child stopped before being killed";
        ASSERT_EQ(*i, reported);
        ++reported;
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    // Writes that returned between the last read and the kill count too.
    while (auto i = readReport()) {
        ASSERT_EQ(*i, reported);
        ++reported;
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit with code 3 or 4 would mean a write or a report failed on its own, and the crash
    // would not have been tested.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    pk::SqlitePrefStore store(File());
    ASSERT_EQ(store.Outcome(), Outcome::Opened);
    // The child has been waited for by now, so it holds no lock on the file any more.
    for (std::int32_t i = 0; i < reported; ++i)
        ASSERT_EQ(store.GetInt("Crash." + std::to_string(i), -1), i * 7 + 1) << "write " << i << " of " << reported;
}

// A process killed inside a batch leaves none of its writes; one killed just
// after the commit leaves all of them.
TEST_F(SqlitePrefStoreTest, a_process_killed_in_a_batch_leaves_none_of_it) {
    for (bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "killed after the commit" : "killed before the commit");
        // The previous round's store closed cleanly at the end of the loop body, so the database
        // file is all there is to remove.
        std::filesystem::remove(File());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            pk::SqlitePrefStore store(File());
            // Written before the batch begins, so the uncommitted case has a known value, 100, to
            // fall back to.
            if (!store.SetInt("Bag.money", 100)) ::_exit(3);
            pk::PrefBatch batch(store);
            for (int i = 0; i < 50; ++i)
                if (!store.SetInt("Batch." + std::to_string(i), i)) ::_exit(4);
            if (!store.SetInt("Bag.money", 600)) ::_exit(5);
            // The kill that follows runs no destructors. In the uncommitted case the batch must
            // therefore vanish through SQLite's own recovery and not through a rollback by
            // PrefBatch.
            if (committed && !batch.Commit()) ::_exit(6);
            ::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        pk::SqlitePrefStore store(File());
        ASSERT_EQ(store.Outcome(), Outcome::Opened);
        EXPECT_EQ(store.GetInt("Bag.money"), committed ? 600 : 100);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(store.HasKey("Batch." + std::to_string(i)), committed) << i;
    }
}

TEST_F(SqlitePrefStoreTest, after_flush_the_database_file_alone_holds_every_write) {
    const auto copy = _folder.Path() / "copy.db";
    {
        pk::SqlitePrefStore store(File());
        for (int i = 0; i < 500; ++i) ASSERT_TRUE(store.SetInt("Key." + std::to_string(i), i));
        ASSERT_TRUE(store.SetString("User.name", "Ada"));
        // One deletion goes in among the writes, so the copy must also prove that a removal was
        // flushed.
        ASSERT_TRUE(store.DeleteKey("Key.7"));
        ASSERT_TRUE(store.Flush());
        // Taken while the store is still open and without its WAL: what a
        // power cut right now would leave on the disk.
        fs::copy_file(File(), copy);
        ASSERT_TRUE(store.SetInt("Key.after", 1)) << "the store stays usable after a flush";
    }
    // The copy shows what Flush alone guaranteed; the original shows that the later write and the
    // close left the same data intact.
    for (const auto& file : {copy, File()}) {
        SCOPED_TRACE(file.filename().string());
        pk::SqlitePrefStore store(file);
        ASSERT_EQ(store.Outcome(), Outcome::Opened);
        for (int i = 0; i < 500; ++i)
            if (i != 7) {
                ASSERT_EQ(store.GetInt("Key." + std::to_string(i), -1), i) << i;
            }
        EXPECT_FALSE(store.HasKey("Key.7"));
        EXPECT_EQ(store.GetString("User.name"), "Ada");
    }
}

// How a broken file is made, and which companion files it comes with.
struct CorruptCase {
    const char* name;
    void (*make)(const fs::path& file);
    // True when make leaves a -wal file as well, which then has to move along with the database.
    bool withWal;
};

void MakeGarbage(const fs::path& file) {
    // Does not begin with SQLite's file header, so it cannot be taken for a database.
    WriteBytes(file, std::string(3000, 'G') + "not a database");
    WriteBytes(WithSuffix(file, "-wal"), std::string(600, 'W'));
}

void MakeDamagedPage(const fs::path& file) {
    {
        // The store is closed at the end of this block, which brings its log into the main file;
        // the damage below then hits pages that are really in use.
        pk::SqlitePrefStore store(file);
        for (int i = 0; i < 50; ++i) store.SetString("Key." + std::to_string(i), "value");
    }
    auto bytes = ReadBytes(file);
    // Two pages of 4096 bytes must exist, as the loop overwrites bytes 4096 to 8191.
    ASSERT_GE(bytes.size(), 8192u);
    // Page 2 holds the table; the header on page 1 stays intact.
    for (std::size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(file, bytes);
}

// A perfectly valid SQLite file whose prefs table has other columns. No page is damaged, so only a
// look at the layout can tell that the store can't use it.
void MakeForeignLayout(const fs::path& file) {
    RawDb db(file);
    ASSERT_EQ(db.Exec("CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)"), SQLITE_OK);
}

TEST_F(SqlitePrefStoreTest, an_unusable_file_is_moved_aside_and_a_fresh_store_starts) {
    const CorruptCase cases[] = {
        {"garbage with a WAL", MakeGarbage, true},
        {"damaged table page", MakeDamagedPage, false},
        {"another layout", MakeForeignLayout, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Wiping the folder makes each round start its numbering again, so the file moved aside is
        // .corrupt-1 every time.
        fs::remove_all(_folder.Path());
        fs::create_directories(_folder.Path());
        c.make(File());
        // Both files are read before the store opens, since opening moves them.
        const auto original = ReadBytes(File());
        const auto originalWal = ReadBytes(WithSuffix(File(), "-wal"));
        const auto aside = WithSuffix(File(), ".corrupt-1");

        // Must exist before the store does, because the message is logged while the store opens.
        pk::Log::Capture log;
        {
            pk::SqlitePrefStore store(File());
            EXPECT_EQ(store.Outcome(), Outcome::ReplacedCorrupt);
            EXPECT_TRUE(log.Contains("moved it aside to " + aside.string(), pk::LogLevel::Error));
            // The damaged-page case did contain Key.1, so this shows that the store started afresh
            // and did not salvage the old rows.
            EXPECT_FALSE(store.HasKey("Key.1"));
            ASSERT_TRUE(store.SetInt("User.level", 2));
        }
        EXPECT_EQ(ReadBytes(aside), original) << "the broken file is kept as it was";
        if (c.withWal) {
            EXPECT_EQ(ReadBytes(WithSuffix(aside, "-wal")), originalWal);
        }

        // The replacement must itself be a good file: a second opening finds nothing to repair and
        // reads the value back.
        pk::SqlitePrefStore reopened(File());
        EXPECT_EQ(reopened.Outcome(), Outcome::Opened);
        EXPECT_EQ(reopened.GetInt("User.level"), 2);
    }
}

// The first opening moves the garbage to .corrupt-1 and leaves a working prefs.db, which is then
// overwritten with other bytes. The second opening has to take the next free number, .corrupt-2,
// and leave the first copy untouched.
TEST_F(SqlitePrefStoreTest, a_second_broken_file_does_not_replace_the_first) {
    MakeGarbage(File());
    { pk::SqlitePrefStore store(File()); }
    const auto first = ReadBytes(WithSuffix(File(), ".corrupt-1"));
    WriteBytes(File(), "second broken file, long enough to have a header......................................"
                       "..........................................................................");
    const auto second = ReadBytes(File());

    pk::SqlitePrefStore store(File());
    EXPECT_EQ(store.Outcome(), Outcome::ReplacedCorrupt);
    EXPECT_EQ(ReadBytes(WithSuffix(File(), ".corrupt-1")), first);
    EXPECT_EQ(ReadBytes(WithSuffix(File(), ".corrupt-2")), second);
}

TEST_F(SqlitePrefStoreTest, a_path_that_cannot_be_opened_is_left_alone_and_the_run_goes_on_in_memory) {
    // A folder where the file should be: nothing to move aside, nothing to open.
    fs::create_directories(File() / "inside");
    pk::Log::Capture log;
    pk::SqlitePrefStore store(File());

    EXPECT_EQ(store.Outcome(), Outcome::MemoryOnly);
    EXPECT_TRUE(log.Contains("cannot be opened", pk::LogLevel::Error));
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    EXPECT_FALSE(fs::exists(WithSuffix(File(), ".corrupt-1")));
    ASSERT_TRUE(store.SetInt("User.level", 3)) << "this run still sees its own writes";
    EXPECT_EQ(store.GetInt("User.level"), 3);
    EXPECT_FALSE(store.Flush()) << "nothing was made durable";
}

TEST_F(SqlitePrefStoreTest, a_failed_write_is_logged_reported_and_later_writes_succeed) {
    pk::SqlitePrefStore store(File());
    ASSERT_TRUE(store.SetInt("User.level", 1));
    {
        RawDb other(File());
        // Another connection now holds the write lock. The store's writes, its DeleteAll and its
        // flush must come back with false, while its reads still find the last value that was
        // stored, 1.
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        pk::Log::Capture log;
        EXPECT_FALSE(store.SetInt("User.level", 2));
        EXPECT_FALSE(store.DeleteAll());
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Contains("could not write \"User.level\"", pk::LogLevel::Error));
        EXPECT_TRUE(log.Contains("flush of", pk::LogLevel::Error));
        EXPECT_EQ(store.GetInt("User.level"), 1) << "reads go on while the file is locked";
        ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    }
    // The same store object recovers once the lock is gone, without being reopened.
    EXPECT_TRUE(store.SetInt("User.level", 2));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("User.level"), 2);
}

TEST_F(SqlitePrefStoreTest, a_stored_value_that_cannot_be_read_gives_the_default_and_names_its_key_once) {
    // Rows another program could leave; the value column never reaches the log.
    enum class Read { Int, Float, Text };
    const struct {
        const char* key;
        const char* row;  // kind, value
        // Selects the getter, which may differ from the kind stored in the row.
        Read read;
        // The reason expected in the log. "it holds" means the kind fits the getter but the value
        // does not, as with text under kind 1; "it was stored as" means the kind itself differs,
        // as with kind 3 read as an integer.
        const char* holds;
    } rows[] = {
        {"Bag.money", "1, 'SECRET-77'", Read::Int, "it holds a text"},
        {"Bag.hammer", "1, NULL", Read::Int, "it holds NULL"},
        {"Bag.back", "1, x'5345435245542d3737'", Read::Int, "it holds a blob"},
        {"Bag.star", "1, 77.5", Read::Int, "it holds a real number"},
        {"Bag.energy", "1, 7777777777", Read::Int, "it holds a number out of range"},
        {"Bag.adFree", "3, 'SECRET-77'", Read::Int, "it was stored as a text"},
        {"User.volume", "2, 77777777777", Read::Float, "it holds a number out of range"},
        {"User.name", "3, x'5345435245542d3737'", Read::Text, "it holds a blob"},
        {"User.nick", "1, 77", Read::Text, "it was stored as an integer"},
        {"User.odd", "9, 'SECRET-77'", Read::Text, "it was stored as an unknown kind"},
    };
    { pk::SqlitePrefStore store(File()); }
    {
        RawDb db(File());
        for (const auto& r : rows) {
            const std::string sql =
                std::string("INSERT INTO prefs (name, kind, value) VALUES ('") + r.key + "', " + r.row + ")";
            ASSERT_EQ(db.Exec(sql.c_str()), SQLITE_OK) << sql;
        }
    }
    pk::Log::Capture log;
    pk::SqlitePrefStore store(File());
    // The second pass repeats every read, so a warning given on each read would be counted twice
    // below.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& r : rows) {
            SCOPED_TRACE(r.key);
            switch (r.read) {
            case Read::Int: EXPECT_EQ(store.GetInt(r.key, -5), -5); break;
            case Read::Float: EXPECT_EQ(store.GetFloat(r.key, -5.5f), -5.5f); break;
            case Read::Text: EXPECT_EQ(store.GetString(r.key, "default"), "default"); break;
            }
            // An unreadable value is not an absent one: the key stays visible although the getter
            // gives the default.
            EXPECT_TRUE(store.HasKey(r.key));
        }
    }
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(log.Count("\"" + std::string(r.key) + "\" cannot be read as"), 1) << "once per key, however often read";
        EXPECT_TRUE(log.Contains(std::string(r.key) + "\" cannot be read as " +
                                     (r.read == Read::Int ? "an integer" : r.read == Read::Float ? "a float" : "a text") +
                                     " (" + r.holds + ")",
                                 pk::LogLevel::Warning));
    }
    // The digits 77 run through the stored values and occur in no key, so one count catches a
    // value that slipped into a message.
    EXPECT_EQ(log.Count("77"), 0) << "a stored value is never logged";

    // Values that read as they were written say nothing.
    log.Clear();
    // This key held an unreadable text until now; a normal write replaces the row and it reads
    // back without a warning.
    ASSERT_TRUE(store.SetInt("Bag.money", 120));
    EXPECT_EQ(store.GetInt("Bag.money"), 120);
    EXPECT_EQ(store.GetInt("Bag.absent", 4), 4);
    EXPECT_TRUE(log.Entries().empty());
}

// How the file is found: closed cleanly, or with the write-ahead log of a
// process that was killed before it could fold the log into the file.
struct ReadOnlyCase {
    // Also the suffix of the test name, hence the underscores.
    const char* name;
    bool killed;
};

// The writes of a player who reached level 6; with `killed` the last ones
// are still in the -wal file beside it.
void WriteProgress(const fs::path& file, bool killed) {
    // Done in a child because a log left behind needs a process that ends without closing its
    // database.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            pk::SqlitePrefStore store(file);
            store.SetInt("User.maxLv", 5);
            store.SetString("User.name", "Ada");
            store.SetFloat("User.volume", 0.25f);
            // Level 5 is now in the database file itself and level 6 comes after it. In the killed
            // case a reader that ignored the log would see 5, so reading 6 proves that the log was
            // used.
            store.Flush();
            store.SetInt("User.maxLv", 6);
            if (killed) ::_exit(0);  // no clean close: the last write stays in the -wal file
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Makes sure the files really are in the state the test asked for; otherwise both cases might
    // quietly test the same thing.
    ASSERT_EQ(fs::exists(WithSuffix(file, "-wal")), killed);
}

// Every entry of a folder with its bytes. The -shm file is SQLite's shared
// index of the log, which readers mark too; only whether it is there counts.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Folders get a fixed marker and are not descended into, so a change inside one would not
        // show.
        files[name] = entry.is_directory() ? "<folder>" : name.ends_with("-shm") ? "<index>" : ReadBytes(entry.path());
    }
    return files;
}

// The names whose entries differ, so a failure does not print whole databases.
std::string Changed(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
    // A changed or vanished entry is listed by its name and a new one with a plus sign, such as "
    // +prefs.db.corrupt-1"; equal snapshots add nothing.
    std::string names;
    for (const auto& [name, bytes] : before)
        if (!after.contains(name) || after.at(name) != bytes) names += " " + name;
    for (const auto& [name, bytes] : after)
        if (!before.contains(name)) names += " +" + name;
    return names;
}

// Adds the parameter to the plain fixture, so File() and the folder work the same in both.
class ReadOnlyStoreTest : public SqlitePrefStoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

// GoogleTest finds this by argument type and prints the name in place of the struct's raw bytes.
void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

TEST_P(ReadOnlyStoreTest, plays_from_what_the_file_holds_and_keeps_changes_in_memory_only) {
    WriteProgress(File(), GetParam().killed);
    // Taken before the store opens and compared after it has closed, so opening, changing,
    // flushing and closing are all covered.
    const auto before = Snapshot(_folder.Path());
    {
        pk::Log::Capture log;
        pk::SqlitePrefStore store(File(), pk::SqlitePrefStore::Access::ReadOnly);
        EXPECT_EQ(store.Outcome(), Outcome::ReadOnly);
        EXPECT_EQ(store.GetInt("User.maxLv"), 6) << "the last write counts, in the log or not";
        EXPECT_EQ(store.GetString("User.name"), "Ada");
        EXPECT_EQ(store.GetFloat("User.volume"), 0.25f);

        // A set, a deletion and a new key must each hide what the file says for the rest of this
        // run.
        ASSERT_TRUE(store.SetInt("User.maxLv", 7)) << "this run keeps playing";
        ASSERT_TRUE(store.DeleteKey("User.name"));
        ASSERT_TRUE(store.SetString("User.new", "x"));
        EXPECT_EQ(store.GetInt("User.maxLv"), 7);
        EXPECT_FALSE(store.HasKey("User.name"));
        EXPECT_EQ(store.GetString("User.new"), "x");
        EXPECT_FALSE(store.Flush()) << "nothing is made durable";
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(log.Count("they will not be kept"), 1) << "said once";
        EXPECT_TRUE(log.Contains("plays from what it holds", pk::LogLevel::Warning));
        EXPECT_FALSE(log.Contains("cannot be opened"));
    }
    EXPECT_EQ(Changed(before, Snapshot(_folder.Path())), "") << "the folder is left exactly as it was";

    // A normal opening finds level 6 and the name again, which confirms that the changes lived in
    // memory only.
    pk::SqlitePrefStore reopened(File());
    EXPECT_EQ(reopened.Outcome(), Outcome::Opened);
    EXPECT_EQ(reopened.GetInt("User.maxLv"), 6);
    EXPECT_EQ(reopened.GetString("User.name"), "Ada");
    EXPECT_FALSE(reopened.HasKey("User.new"));
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOnlyStoreTest,
                         ::testing::Values(ReadOnlyCase{"closed_cleanly", false}, ReadOnlyCase{"killed_with_its_log", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers a missing file, a file that is no database and a folder. The garbage would be moved aside
// by a normal opening; with read-only access even that must not happen.
TEST_F(SqlitePrefStoreTest, a_read_only_path_that_holds_no_store_leaves_an_empty_store_in_memory) {
    const struct {
        const char* name;
        void (*make)(const fs::path& file);
    } cases[] = {
        {"no file", [](const fs::path&) {}},
        {"not a database", [](const fs::path& file) { WriteBytes(file, std::string(3000, 'G')); }},
        {"a folder", [](const fs::path& file) { fs::create_directories(file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all and not remove, since the path may be a folder in one of the cases.
        fs::remove_all(File());
        c.make(File());
        const auto before = Snapshot(_folder.Path());
        pk::Log::Capture log;
        {
            pk::SqlitePrefStore store(File(), pk::SqlitePrefStore::Access::ReadOnly);
            EXPECT_EQ(store.Outcome(), Outcome::MemoryOnly);
            EXPECT_TRUE(log.Contains("cannot be opened", pk::LogLevel::Error));
            ASSERT_TRUE(store.SetInt("User.maxLv", 2));
            EXPECT_EQ(store.GetInt("User.maxLv"), 2);
        }
        EXPECT_EQ(Changed(before, Snapshot(_folder.Path())), "") << "nothing is moved aside or created";
    }
}

// The real thing: a folder and file this process may not write. Run as root,
// the child gives up root first, since root writes through permissions.
TEST_F(SqlitePrefStoreTest, a_file_without_write_permission_is_read_as_it_stands) {
    // Lies outside the range of the child's other exit codes, which are sums of 1, 2, 4 and 8 and
    // so at most 15.
    constexpr int kCannotDropRoot = 77;
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed with its log" : "closed cleanly");
        fs::remove_all(_folder.Path());
        fs::create_directories(_folder.Path());
        WriteProgress(File(), killed);
        const auto before = Snapshot(_folder.Path());
        for (const auto& entry : fs::directory_iterator(_folder.Path())) fs::permissions(entry.path(), readOnly);
        // The folder keeps its execute bits, without which the files inside could not be reached
        // at all; without the write bits nothing can be created or renamed there.
        fs::permissions(_folder.Path(), readOnly | exec);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first, because after giving up root through setuid the process may no
            // longer change its group.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(kCannotDropRoot);
            // Asks for no special access: the store must find out by itself that it cannot write
            // and fall back to reading.
            pk::SqlitePrefStore store(File());
            // One bit per failed check, so a single exit status can report several; 5 would mean 1
            // and 4 together.
            int code = 0;
            if (store.Outcome() != Outcome::ReadOnly) code |= 1;
            if (store.GetInt("User.maxLv") != 6 || store.GetString("User.name") != "Ada") code |= 2;
            if (!store.SetInt("User.maxLv", 7) || store.GetInt("User.maxLv") != 7) code |= 4;
            if (store.Flush()) code |= 8;
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Write access comes back before the status is checked, since those checks may leave the
        // test, and the folder could then not be emptied for the next round or at the end.
        fs::permissions(_folder.Path(), fs::perms::owner_all, fs::perm_options::add);
        for (const auto& entry : fs::directory_iterator(_folder.Path()))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        if (WEXITSTATUS(status) == kCannotDropRoot) GTEST_SKIP() << "cannot run as another user here";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1 not read-only, 2 values not read, 4 writes not kept in memory, 8 flushed";
        EXPECT_EQ(Changed(before, Snapshot(_folder.Path())), "");
    }
}

} // namespace
