#include "TempFolder.h"

#include "platform/engine/Log.h"
#include "platform/storage/SqlitePrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <optional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Outcome = pk::SqlitePrefStore::OpenOutcome;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

fs::path WithSuffix(fs::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

// A second, raw connection to the same file, as another process would hold.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
    }
    ~RawDb() { sqlite3_close(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* _db = nullptr;
};

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return _folder.Path() / "prefs.db"; }
    TempFolder _folder;
};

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

TEST_F(SqlitePrefStoreTest, every_write_that_returned_survives_a_killed_process) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        pk::SqlitePrefStore store(File());
        // Far more than can be written before the parent's kill arrives.
        for (std::int32_t i = 0; i < 100000000; ++i) {
            if (!store.SetInt("Crash." + std::to_string(i), i * 7 + 1)) ::_exit(3);
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(fds[1]);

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
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    pk::SqlitePrefStore store(File());
    ASSERT_EQ(store.Outcome(), Outcome::Opened);
    for (std::int32_t i = 0; i < reported; ++i)
        ASSERT_EQ(store.GetInt("Crash." + std::to_string(i), -1), i * 7 + 1) << "write " << i << " of " << reported;
}

// A process killed inside a batch leaves none of its writes; one killed just
// after the commit leaves all of them.
TEST_F(SqlitePrefStoreTest, a_process_killed_in_a_batch_leaves_none_of_it) {
    for (bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "killed after the commit" : "killed before the commit");
        std::filesystem::remove(File());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            pk::SqlitePrefStore store(File());
            if (!store.SetInt("Bag.money", 100)) ::_exit(3);
            pk::PrefBatch batch(store);
            for (int i = 0; i < 50; ++i)
                if (!store.SetInt("Batch." + std::to_string(i), i)) ::_exit(4);
            if (!store.SetInt("Bag.money", 600)) ::_exit(5);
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
        ASSERT_TRUE(store.DeleteKey("Key.7"));
        ASSERT_TRUE(store.Flush());
        // Taken while the store is still open and without its WAL: what a
        // power cut right now would leave on the disk.
        fs::copy_file(File(), copy);
        ASSERT_TRUE(store.SetInt("Key.after", 1)) << "the store stays usable after a flush";
    }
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
    bool withWal;
};

void MakeGarbage(const fs::path& file) {
    WriteBytes(file, std::string(3000, 'G') + "not a database");
    WriteBytes(WithSuffix(file, "-wal"), std::string(600, 'W'));
}

void MakeDamagedPage(const fs::path& file) {
    {
        pk::SqlitePrefStore store(file);
        for (int i = 0; i < 50; ++i) store.SetString("Key." + std::to_string(i), "value");
    }
    auto bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 8192u);
    // Page 2 holds the table; the header on page 1 stays intact.
    for (std::size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(file, bytes);
}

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
        fs::remove_all(_folder.Path());
        fs::create_directories(_folder.Path());
        c.make(File());
        const auto original = ReadBytes(File());
        const auto originalWal = ReadBytes(WithSuffix(File(), "-wal"));
        const auto aside = WithSuffix(File(), ".corrupt-1");

        pk::Log::Capture log;
        {
            pk::SqlitePrefStore store(File());
            EXPECT_EQ(store.Outcome(), Outcome::ReplacedCorrupt);
            EXPECT_TRUE(log.Contains("moved it aside to " + aside.string(), pk::LogLevel::Error));
            EXPECT_FALSE(store.HasKey("Key.1"));
            ASSERT_TRUE(store.SetInt("User.level", 2));
        }
        EXPECT_EQ(ReadBytes(aside), original) << "the broken file is kept as it was";
        if (c.withWal) {
            EXPECT_EQ(ReadBytes(WithSuffix(aside, "-wal")), originalWal);
        }

        pk::SqlitePrefStore reopened(File());
        EXPECT_EQ(reopened.Outcome(), Outcome::Opened);
        EXPECT_EQ(reopened.GetInt("User.level"), 2);
    }
}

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
    EXPECT_TRUE(store.SetInt("User.level", 2));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("User.level"), 2);
}

} // namespace
