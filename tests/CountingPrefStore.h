// A preference store that counts the writes and flushes reaching the store
// underneath; shared by the purchase tests and the purchase bench.
#pragma once

#include "platform/storage/PrefStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Forwards calls to a wrapped store and returns its answers, raising public counters on the way,
// and lets a test make commits fail or run code after a flush.
class CountingPrefStore final : public pk::PrefStore {
public:
    explicit CountingPrefStore(pk::PrefStore& inner) : _inner(inner) {}
    std::int32_t GetInt(std::string_view k, std::int32_t d) const override { return _inner.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return _inner.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) const override { return _inner.GetString(k, d); }
    // Counted before the call, so a refused write counts too, as does one in a batch that is later
    // rolled back.
    bool SetInt(std::string_view k, std::int32_t v) override { return ++writes, _inner.SetInt(k, v); }
    bool SetFloat(std::string_view k, float v) override { return ++writes, _inner.SetFloat(k, v); }
    bool SetString(std::string_view k, std::string_view v) override { return ++writes, _inner.SetString(k, v); }
    bool HasKey(std::string_view k) const override { return _inner.HasKey(k); }
    bool DeleteKey(std::string_view k) override { return ++writes, _inner.DeleteKey(k); }
    // One write, however many keys go.
    bool DeleteAll() override { return ++writes, _inner.DeleteAll(); }
    bool BeginBatch() override { return _inner.BeginBatch(); }
    bool CommitBatch() override {
        ++commits;
        if (!failCommit) return _inner.CommitBatch();
        // The inner store is told to drop the batch, not left with it open.
        _inner.RollbackBatch();
        return false;
    }
    bool RollbackBatch() override { return _inner.RollbackBatch(); }
    bool Flush() override {
        ++flushes;
        const bool ok = _inner.Flush();
        // Runs even when the flush failed; calling an empty std::function would throw.
        if (onFlush) onFlush();
        return ok;
    }

    int writes = 0;
    int flushes = 0;
    // Attempts, including those failCommit turns away.
    int commits = 0;
    bool failCommit = false;  // a commit that does not land: the batch is rolled back
    std::function<void()> onFlush;

private:
    // Not owned: must outlive this wrapper.
    pk::PrefStore& _inner;
};
