#pragma once

#include "platform/storage/PrefStore.h"

#include <map>
#include <variant>
#include <vector>

namespace pk {

// The preference store kept in memory, for tests of the layers above it.
class MemoryPrefStore final : public PrefStore {
public:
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
    bool BeginBatch() override;
    bool CommitBatch() override;
    bool RollbackBatch() override;

    // How often Flush was called, so callers' flush schedules can be checked.
    int FlushCount() const { return _flushCount; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    bool Set(std::string_view key, Value value);
    template <typename T> const T* Find(std::string_view key) const;

    using Values = std::map<std::string, Value, std::less<>>;
    Values _values;
    // What the values were when each open batch began, innermost last.
    std::vector<Values> _batches;
    int _flushCount = 0;
};

} // namespace pk
