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

protected:
    PrefStore() = default;
    PrefStore(const PrefStore&) = default;
    PrefStore& operator=(const PrefStore&) = default;
};

} // namespace pk
