/*
 * Keeps typed values in one map that reads and writes use directly, even while a batch is open.
 * Opening a batch copies the whole map onto a stack; committing drops the newest copy, and rolling
 * back puts it back in place of the map. The flush count lies outside those copies, so a rollback
 * leaves it alone.
 */
#include "platform/storage/MemoryPrefStore.h"

namespace pk {

template <typename T> const T* MemoryPrefStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    // get_if gives null for a value of another kind, so a mismatch looks the same as an absent key
    // to the getters.
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t MemoryPrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* v = Find<std::int32_t>(key);
    return v ? *v : defaultValue;
}

float MemoryPrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool MemoryPrefStore::Set(std::string_view key, Value value) {
    if (key.empty()) return false;
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    return true;
}

bool MemoryPrefStore::SetInt(std::string_view key, std::int32_t value) { return Set(key, value); }
bool MemoryPrefStore::SetFloat(std::string_view key, float value) { return Set(key, value); }
bool MemoryPrefStore::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

bool MemoryPrefStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

bool MemoryPrefStore::DeleteKey(std::string_view key) {
    if (key.empty()) return false;
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
    return true;
}

bool MemoryPrefStore::DeleteAll() {
    _values.clear();
    return true;
}

bool MemoryPrefStore::Flush() {
    ++_flushCount;
    return true;
}

bool MemoryPrefStore::BeginBatch() {
    _batches.push_back(_values);
    return true;
}

bool MemoryPrefStore::CommitBatch() {
    if (_batches.empty()) return false;
    // The writes are already in the map; an enclosing batch can still undo them, as its older copy
    // remains.
    _batches.pop_back();
    return true;
}

bool MemoryPrefStore::RollbackBatch() {
    if (_batches.empty()) return false;
    // With a=1, begin, a=2, begin, a=3, commit, this restores a=1.
    _values = std::move(_batches.back());
    _batches.pop_back();
    return true;
}

} // namespace pk
