#pragma once

#include "platform/storage/PrefStore.h"

#include <filesystem>
#include <memory>

namespace pk {

// The preference store in one SQLite database file (WAL mode, one connection,
// main thread only). Every write is its own committed transaction: visible at
// once and kept if the process dies. Flush is the durability point against
// power loss.
//
// Opening a file that is not a usable store (corrupt, not a database, or a
// database with another layout) never destroys it: the file and its -wal/-shm
// companions are renamed to "<name>.corrupt-<n>" (first free n from 1), an
// error is logged and a fresh store starts at the path. A file this run can
// read but not write (the file or its folder read-only) is read as it stands:
// what it holds is copied into memory, where this run's changes are kept, and
// a warning says once that they will not be kept; the file is never written.
// A file that cannot be read either (no permission, I/O error) is left as it
// is: an error is logged and the store lives in memory, empty, for this run.
// A store in memory, read-only or empty, cannot make anything durable: its
// Flush reports false.
//
// A stored value that cannot be read as the kind asked for (another kind, or
// a NULL, blob, real or out-of-range number another program left) reads as
// the default, and a warning names its key (never its value), once per key.
class SqlitePrefStore final : public PrefStore {
public:
    enum class OpenOutcome { Opened, ReplacedCorrupt, ReadOnly, MemoryOnly };
    // ReadOnly opens the file as a run without write access would, also where
    // permissions would not stop a write (a process run as root).
    enum class Access { AsAllowed, ReadOnly };

    explicit SqlitePrefStore(const std::filesystem::path& file, Access access = Access::AsAllowed);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    OpenOutcome Outcome() const { return _outcome; }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Flush() override;
    // Batches are SQLite savepoints: the outermost one is a transaction, and
    // a commit that fails rolls the whole transaction back.
    bool BeginBatch() override;
    bool CommitBatch() override;
    bool RollbackBatch() override;

private:
    bool ExecBatch(const char* sql, std::string_view what);

    struct Connection;

    bool OpenReadOnlyCopy(const std::string& why);

    std::filesystem::path _file;
    std::unique_ptr<Connection> _conn;
    OpenOutcome _outcome = OpenOutcome::MemoryOnly;
    int _batchDepth = 0;
};

} // namespace pk
