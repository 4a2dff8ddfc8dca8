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
// error is logged and a fresh store starts at the path. A file that cannot be
// opened at all (no permission, I/O error, locked) is left as it is: an error
// is logged and the store lives in memory for this run, so nothing on disk is
// overwritten; Flush then reports false.
class SqlitePrefStore final : public PrefStore {
public:
    enum class OpenOutcome { Opened, ReplacedCorrupt, MemoryOnly };

    explicit SqlitePrefStore(const std::filesystem::path& file);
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

    std::filesystem::path _file;
    std::unique_ptr<Connection> _conn;
    OpenOutcome _outcome = OpenOutcome::MemoryOnly;
    int _batchDepth = 0;
};

} // namespace pk
