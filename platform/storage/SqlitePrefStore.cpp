#include "platform/storage/SqlitePrefStore.h"

#include "platform/engine/Log.h"

#include <sqlite3.h>

#include <bit>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <system_error>

namespace pk {
namespace {

// Stored beside each value, so a key read as another kind gives the default.
enum Kind : int { kInt = 1, kFloat = 2, kText = 3 };

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Ends one use of a prepared statement; a statement left stepping would hold
// its read transaction open and keep checkpoints from finishing.
class StmtUse {
public:
    explicit StmtUse(sqlite3_stmt* s) : _s(s) {}
    ~StmtUse() {
        sqlite3_reset(_s);
        sqlite3_clear_bindings(_s);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;

private:
    sqlite3_stmt* _s;
};

// Bound as static: every statement is reset before the bound text goes away.
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL.
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(s, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db != nullptr) {
        const char* detail = sqlite3_errmsg(db);
        if (detail != nullptr && text != detail) text += std::string(": ") + detail;
    }
    return text;
}

enum class Verdict { Ok, Corrupt, Unavailable };

Verdict Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Verdict::Corrupt : Verdict::Unavailable;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    auto copy = p;
    copy += std::string(suffix);
    return copy;
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm"};

// Renames the file and its companions to the first free "<name>.corrupt-<n>".
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& reason) {
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        if (n > 9999) {
            reason = "no free name to move it aside";
            return std::nullopt;
        }
        target = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) && !Exists(WithSuffix(target, "-shm"))) break;
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        reason = "could not move it aside: " + ec.message();
        return std::nullopt;
    }
    // A stale WAL beside a fresh database would be replayed into it, so it has
    // to follow its database or the fresh start is off.
    for (auto suffix : kCompanions) {
        const auto from = WithSuffix(file, suffix);
        if (!Exists(from)) continue;
        std::filesystem::rename(from, WithSuffix(target, suffix), ec);
        if (ec) {
            reason = "moved it aside to " + target.string() + " but not its " + std::string(suffix) +
                     " file: " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

// Steps a statement that changes the table; false (logged) on an error.
bool StepWrite(sqlite3* db, sqlite3_stmt* s, int bindRc, std::string_view what, std::string_view key) {
    const int rc = bindRc == SQLITE_OK ? sqlite3_step(s) : bindRc;
    if (rc == SQLITE_DONE) return true;
    Log::Error("preference store: could not " + std::string(what) + " \"" + std::string(key) + "\": " +
               ErrorText(db, rc));
    return false;
}

const char* KindName(sqlite3_int64 kind) {
    switch (kind) {
    case kInt: return "an integer";
    case kFloat: return "a float";
    case kText: return "a text";
    default: return "an unknown kind";
    }
}

// What a row holds that keeps it from being read as `kind`; never its value.
std::string Unreadable(sqlite3_stmt* get, int kind) {
    if (sqlite3_column_type(get, 0) != SQLITE_INTEGER || sqlite3_column_int64(get, 0) != kind)
        return std::string("it was stored as ") + KindName(sqlite3_column_int64(get, 0));
    switch (sqlite3_column_type(get, 1)) {
    case SQLITE_NULL: return "it holds NULL";
    case SQLITE_BLOB: return "it holds a blob";
    case SQLITE_FLOAT: return "it holds a real number";
    case SQLITE_TEXT: return "it holds a text";
    default: return "it holds a number out of range";
    }
}

using ReportedKeys = std::set<std::string, std::less<>>;

// Looks the key up and hands its value column to `read` when the kind
// matches; `read` gives nothing for a value out of its range. A row that is
// there but cannot be read gives the default and is reported once per key.
template <typename T, typename Read>
T ReadValue(sqlite3* db, sqlite3_stmt* get, ReportedKeys& reported, std::string_view key, int kind, int columnType,
            T defaultValue, Read read) {
    if (key.empty()) return defaultValue;
    StmtUse use(get);
    int rc = BindText(get, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) {
        std::optional<T> value;
        if (sqlite3_column_type(get, 0) == SQLITE_INTEGER && sqlite3_column_int64(get, 0) == kind &&
            sqlite3_column_type(get, 1) == columnType)
            value = read(get);
        if (value) return std::move(*value);
        if (reported.insert(std::string(key)).second)
            Log::Warning("preference store: the stored value of \"" + std::string(key) + "\" cannot be read as " +
                         KindName(kind) + " (" + Unreadable(get, kind) + "); the default is used");
        return defaultValue;
    }
    if (rc != SQLITE_DONE)
        Log::Error("preference store: could not read \"" + std::string(key) + "\": " + ErrorText(db, rc));
    return defaultValue;
}

template <typename BindValue>
bool WriteValue(sqlite3* db, sqlite3_stmt* put, std::string_view key, int kind, BindValue bindValue) {
    if (key.empty()) return false;
    StmtUse use(put);
    int rc = BindText(put, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(put, 2, kind);
    if (rc == SQLITE_OK) rc = bindValue(put);
    return StepWrite(db, put, rc, "write", key);
}

// A "file:" address for SQLite: every byte of the path but the plain ones escaped.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '/' || b == '.' ||
            b == '-' || b == '_') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[b >> 4];
            uri += kHex[b & 0xf];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

// The file opened for reading and proven readable, or nothing (with why).
// A file beside a write-ahead log is read through it, which takes the log's
// -shm index; otherwise, or when that cannot be had, it is opened as
// immutable: the main file alone, nothing created beside it, so a folder
// that cannot be written still gives up what the file holds.
DbPtr OpenForReading(const std::filesystem::path& file, bool& logSkipped, std::string& problem) {
    auto open = [&](std::string_view query) -> DbPtr {
        sqlite3* raw = nullptr;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &raw, flags, nullptr);
        DbPtr db(raw);
        if (rc == SQLITE_OK) rc = sqlite3_exec(raw, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return db;
        problem = ErrorText(raw, rc);
        return nullptr;
    };
    const bool hasLog = Exists(WithSuffix(file, "-wal"));
    if (hasLog) {
        if (DbPtr db = open("mode=ro")) return db;
    }
    DbPtr db = open("immutable=1");
    logSkipped = db && hasLog;
    return db;
}

} // namespace

struct SqlitePrefStore::Connection {
    DbPtr db;
    // Declared after db, so they are finalised before it closes.
    StmtPtr get, put, has, erase, eraseAll;
    ReportedKeys unreadable;

    struct Result {
        std::unique_ptr<Connection> conn;
        Verdict verdict = Verdict::Ok;
        std::string reason;
    };

    // A database file by name, or a fresh one in memory; with copyFrom, the
    // one in memory starts as a copy of that database.
    static Result Open(const std::string& name, bool onDisk, sqlite3* copyFrom = nullptr);

    // Leaves a rejected file exactly as it was found.
    static void Discard(std::unique_ptr<Connection>& conn) {
        if (conn && conn->db)
            sqlite3_db_config(conn->db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
        conn.reset();
    }

    int Exec(const char* sql) const { return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr); }

    int Prepare(const char* sql, StmtPtr& out) const {
        sqlite3_stmt* s = nullptr;
        const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        out.reset(s);
        return rc;
    }

    // Runs a statement that yields one text row; the text or the error code.
    int QueryText(const char* sql, std::string& text) const {
        StmtPtr s;
        int rc = Prepare(sql, s);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
        const auto* t = sqlite3_column_text(s.get(), 0);
        text = t ? reinterpret_cast<const char*>(t) : "";
        return SQLITE_OK;
    }
};

SqlitePrefStore::Connection::Result SqlitePrefStore::Connection::Open(const std::string& name, bool onDisk,
                                                                      sqlite3* copyFrom) {
    Result r;
    r.conn = std::make_unique<Connection>();
    auto& c = *r.conn;
    auto fail = [&](int rc, std::string reason) {
        r.verdict = Classify(rc);
        r.reason = std::move(reason);
        return std::move(r);
    };

    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    c.db.reset(raw);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(raw, rc));
    sqlite3_extended_result_codes(raw, 1);
    if (onDisk && sqlite3_db_readonly(raw, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
    if (copyFrom != nullptr) {
        sqlite3_backup* backup = sqlite3_backup_init(raw, "main", copyFrom, "main");
        if (backup == nullptr) return fail(sqlite3_errcode(raw), "copy into memory: " + ErrorText(raw, sqlite3_errcode(raw)));
        const int stepped = sqlite3_backup_step(backup, -1);
        rc = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE) rc = stepped;
        if (rc != SQLITE_OK) return fail(rc, "copy into memory: " + ErrorText(copyFrom, rc));
    }

    // Damage deep in the file would otherwise surface later as failing writes.
    std::string check;
    rc = c.QueryText("PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(raw, rc));
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);

    // The table is settled before the journal mode changes, so a database of
    // another layout is rejected without having been written to.
    rc = c.Exec("CREATE TABLE IF NOT EXISTS prefs ("
                "name TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    if (rc == SQLITE_OK) rc = c.Prepare("SELECT kind, value FROM prefs WHERE name = ?1", c.get);
    if (rc == SQLITE_OK) rc = c.Prepare("INSERT OR REPLACE INTO prefs (name, kind, value) VALUES (?1, ?2, ?3)", c.put);
    if (rc == SQLITE_OK) rc = c.Prepare("SELECT 1 FROM prefs WHERE name = ?1", c.has);
    if (rc == SQLITE_OK) rc = c.Prepare("DELETE FROM prefs WHERE name = ?1", c.erase);
    if (rc == SQLITE_OK) rc = c.Prepare("DELETE FROM prefs", c.eraseAll);
    if (rc != SQLITE_OK) {
        // A readable database whose prefs table does not fit is not ours to use.
        const bool layout = (rc & 0xff) == SQLITE_ERROR;
        return fail(layout ? SQLITE_CORRUPT : rc, (layout ? "unexpected layout: " : "") + ErrorText(raw, rc));
    }

    if (onDisk) {
        std::string mode;
        rc = c.QueryText("PRAGMA journal_mode = WAL", mode);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(raw, rc));
        if (mode != "wal") return fail(SQLITE_CANTOPEN, "could not switch to WAL mode (" + mode + ")");
        // In WAL mode NORMAL syncs only at checkpoints: a commit reaches the OS
        // at once (so it survives the process), the disk at the next Flush.
        rc = c.Exec("PRAGMA synchronous = NORMAL");
        if (rc != SQLITE_OK) return fail(rc, ErrorText(raw, rc));
    }
    return r;
}

SqlitePrefStore::SqlitePrefStore(const std::filesystem::path& file, Access access) {
    // Absolute, so the name can never be taken for a URI or for ":memory:".
    std::error_code ec;
    _file = std::filesystem::absolute(file, ec);
    if (ec) _file = file;

    std::string reason = "opened for reading only";
    if (access == Access::AsAllowed) {
        auto opened = Connection::Open(_file.string(), true);
        if (opened.verdict == Verdict::Ok) {
            _conn = std::move(opened.conn);
            _outcome = OpenOutcome::Opened;
            return;
        }
        Connection::Discard(opened.conn);
        reason = opened.reason;
        if (opened.verdict == Verdict::Corrupt) {
            std::string moveProblem;
            if (auto aside = MoveAside(_file, moveProblem)) {
                auto fresh = Connection::Open(_file.string(), true);
                if (fresh.verdict == Verdict::Ok) {
                    _conn = std::move(fresh.conn);
                    _outcome = OpenOutcome::ReplacedCorrupt;
                    Log::Error("preference store " + _file.string() + " is not usable (" + reason +
                               "); moved it aside to " + aside->string() + " and started a fresh store");
                    return;
                }
                Connection::Discard(fresh.conn);
                reason += "; moved it aside to " + aside->string() + " but a fresh store failed: " + fresh.reason;
            } else {
                reason += "; " + moveProblem;
            }
        }
    }
    // A file that may be read but not written still holds the player's
    // progress: this run plays from it rather than from nothing.
    if (std::filesystem::is_regular_file(_file, ec) && OpenReadOnlyCopy(reason)) return;

    Log::Error("preference store " + _file.string() + " cannot be opened (" + reason +
               "); the file is left untouched and this run keeps its preferences in memory only");
    auto memory = Connection::Open(":memory:", false);
    if (memory.verdict == Verdict::Ok)
        _conn = std::move(memory.conn);
    else
        Log::Error("preference store in memory failed too (" + memory.reason + "); preferences are not kept");
    _outcome = OpenOutcome::MemoryOnly;
}

bool SqlitePrefStore::OpenReadOnlyCopy(const std::string& why) {
    bool logSkipped = false;
    std::string problem;
    DbPtr source = OpenForReading(_file, logSkipped, problem);
    if (source) {
        auto copy = Connection::Open(":memory:", false, source.get());
        if (copy.verdict == Verdict::Ok) {
            _conn = std::move(copy.conn);
            _outcome = OpenOutcome::ReadOnly;
            Log::Warning("preference store " + _file.string() + " cannot be written (" + why +
                         "): this run plays from what it holds" +
                         (logSkipped ? " (without the unflushed writes of its -wal file, which cannot be read)" : "") +
                         " and keeps its changes in memory; they will not be kept");
            return true;
        }
        Connection::Discard(copy.conn);
        problem = copy.reason;
    }
    Log::Error("preference store " + _file.string() + " cannot be read either: " + problem);
    return false;
}

SqlitePrefStore::~SqlitePrefStore() = default;

std::int32_t SqlitePrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    if (!_conn) return defaultValue;
    return ReadValue(_conn->db.get(), _conn->get.get(), _conn->unreadable, key, kInt, SQLITE_INTEGER, defaultValue,
                     [](sqlite3_stmt* s) -> std::optional<std::int32_t> {
                         const auto v = sqlite3_column_int64(s, 1);
                         using Limits = std::numeric_limits<std::int32_t>;
                         if (v < Limits::min() || v > Limits::max()) return std::nullopt;
                         return static_cast<std::int32_t>(v);
                     });
}

float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!_conn) return defaultValue;
    return ReadValue(_conn->db.get(), _conn->get.get(), _conn->unreadable, key, kFloat, SQLITE_INTEGER, defaultValue,
                     [](sqlite3_stmt* s) -> std::optional<float> {
                         // A float is kept as its 32-bit pattern; a wider number is not one.
                         const auto v = sqlite3_column_int64(s, 1);
                         if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
                         return std::bit_cast<float>(static_cast<std::uint32_t>(v));
                     });
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!_conn) return std::string(defaultValue);
    return ReadValue(_conn->db.get(), _conn->get.get(), _conn->unreadable, key, kText, SQLITE_TEXT,
                     std::string(defaultValue), [](sqlite3_stmt* s) -> std::optional<std::string> {
                         const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                         const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 1));
                         return text ? std::string(text, size) : std::string();
                     });
}

bool SqlitePrefStore::SetInt(std::string_view key, std::int32_t value) {
    if (!_conn) return false;
    return WriteValue(_conn->db.get(), _conn->put.get(), key, kInt,
                      [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

bool SqlitePrefStore::SetFloat(std::string_view key, float value) {
    if (!_conn) return false;
    // The bit pattern, not a REAL: SQLite binds NaN as NULL, and the pattern
    // gives back every float exactly.
    return WriteValue(_conn->db.get(), _conn->put.get(), key, kFloat,
                      [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(value)); });
}

bool SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    if (!_conn) return false;
    return WriteValue(_conn->db.get(), _conn->put.get(), key, kText,
                      [&](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

bool SqlitePrefStore::HasKey(std::string_view key) const {
    if (!_conn || key.empty()) return false;
    auto* s = _conn->has.get();
    StmtUse use(s);
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        Log::Error("preference store: could not look up \"" + std::string(key) + "\": " +
                   ErrorText(_conn->db.get(), rc));
    return false;
}

bool SqlitePrefStore::DeleteKey(std::string_view key) {
    if (!_conn || key.empty()) return false;
    auto* s = _conn->erase.get();
    StmtUse use(s);
    return StepWrite(_conn->db.get(), s, BindText(s, 1, key), "delete", key);
}

bool SqlitePrefStore::DeleteAll() {
    if (!_conn) return false;
    auto* s = _conn->eraseAll.get();
    StmtUse use(s);
    return StepWrite(_conn->db.get(), s, SQLITE_OK, "delete", "every key");
}

bool SqlitePrefStore::ExecBatch(const char* sql, std::string_view what) {
    const int rc = _conn->Exec(sql);
    if (rc == SQLITE_OK) return true;
    Log::Error("preference store: could not " + std::string(what) + " a batch: " + ErrorText(_conn->db.get(), rc));
    return false;
}

bool SqlitePrefStore::BeginBatch() {
    if (!_conn || !ExecBatch("SAVEPOINT batch", "begin")) return false;
    ++_batchDepth;
    return true;
}

bool SqlitePrefStore::CommitBatch() {
    if (!_conn || _batchDepth == 0) return false;
    --_batchDepth;
    if (ExecBatch("RELEASE batch", "commit")) return true;
    // A transaction left open would take every later write with it; none of
    // this batch's writes landed, so none may land later.
    if (_batchDepth == 0 && sqlite3_get_autocommit(_conn->db.get()) == 0) _conn->Exec("ROLLBACK");
    return false;
}

bool SqlitePrefStore::RollbackBatch() {
    if (!_conn || _batchDepth == 0) return false;
    --_batchDepth;
    const bool undone = ExecBatch("ROLLBACK TO batch", "roll back");
    const bool closed = ExecBatch("RELEASE batch", "close");
    return undone && closed;
}

bool SqlitePrefStore::Flush() {
    // Nothing of a store without a file of its own can be made durable.
    if (!_conn || _outcome == OpenOutcome::MemoryOnly || _outcome == OpenOutcome::ReadOnly) return false;
    // A full checkpoint: SQLite syncs the WAL, copies it into the database
    // file and syncs that, so afterwards the main file alone holds every write.
    // Truncating the WAL keeps it from growing between flushes. Cheaper than
    // synchronous=FULL, which would sync on every field write.
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(_conn->db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copiedFrames);
    if (rc == SQLITE_OK) return true;
    Log::Error("preference store: flush of " + _file.string() + " failed: " + ErrorText(_conn->db.get(), rc));
    return false;
}

} // namespace pk
