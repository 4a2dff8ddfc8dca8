#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pk {

// The key-value preference store: typed int, float and text values per key.
// A value remembers its kind; reading it as another kind gives the default.
// An empty key is refused: writes store nothing, reads give the default.
// Mutators return false when nothing was changed (empty key or a logged
// storage error); the game carries on either way.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    // True also when the key was absent.
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // Makes every earlier write durable against power loss.
    virtual bool Flush() = 0;

    // Groups the writes that follow: until CommitBatch they land together or
    // not at all, so a process that dies in between leaves none of them, and
    // reads see them at once. Batches nest, and only the outermost commit
    // lands anything; RollbackBatch drops the writes of the innermost open
    // batch and closes it. False (logged) when the store could not do it;
    // Commit and Rollback without an open batch do nothing (false).
    // Prefer PrefBatch, which cannot be left open.
    virtual bool BeginBatch() = 0;
    virtual bool CommitBatch() = 0;
    virtual bool RollbackBatch() = 0;

protected:
    PrefStore() = default;
    PrefStore(const PrefStore&) = default;
    PrefStore& operator=(const PrefStore&) = default;
};

// A batch of the store that rolls back when it goes unless it was committed.
class PrefBatch {
public:
    explicit PrefBatch(PrefStore& store) : _store(store), _open(store.BeginBatch()) {}
    ~PrefBatch() {
        if (_open) _store.RollbackBatch();
    }
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;

    // Whether the batch began (false: the writes land one by one).
    bool Began() const { return _open; }
    // Lands the writes; false when the batch never began or did not land.
    bool Commit() {
        if (!_open) return false;
        _open = false;
        return _store.CommitBatch();
    }

private:
    PrefStore& _store;
    bool _open;
};

} // namespace pk
