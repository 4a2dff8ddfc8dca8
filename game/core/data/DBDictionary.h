#pragma once

#include "game/core/data/OrderedMap.h"
#include "game/core/data/PrefCodec.h"

#include "platform/engine/Log.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Tolvane::DataCenter {

// The public face of a dictionary field of a model. Reads and the plain
// setters act on the model's current dictionary and never save; Set with
// save, Clear with save and Save write through the model's store.
template <class K, class V>
class DBDictionary {
public:
    using Map = OrderedMap<K, V>;
    using FuncGet = std::function<Map&()>;
    using FuncSaveValue = std::function<void(std::string_view entryKey, const V& value)>;
    using FuncSaveAll = std::function<void(std::string_view fieldName)>;

    DBDictionary() = default;
    DBDictionary(const DBDictionary&) = delete;
    DBDictionary& operator=(const DBDictionary&) = delete;

    void Init(std::string dbName, FuncGet funcGet, FuncSaveValue funcSave) {
        _dbName = std::move(dbName);
        _funcGet = std::move(funcGet);
        _funcSaveValue = std::move(funcSave);
        _funcSaveAll = nullptr;
        _isSaveAll = false;
    }
    void Init(std::string dbName, FuncGet funcGet, FuncSaveValue funcSave, FuncSaveAll funcSaveAll) {
        Init(std::move(dbName), std::move(funcGet), std::move(funcSave));
        _funcSaveAll = std::move(funcSaveAll);
        _isSaveAll = static_cast<bool>(_funcSaveAll);
    }

    // Stores the entry; with save, hands "<field>.<key text>" and the value
    // to the entry saver.
    void Set(const K& key, V value, bool save) {
        Current().Set(key, value);
        if (save && _funcSaveValue) _funcSaveValue(EntryKey(key), value);
    }
    // The indexer: throws std::out_of_range for an absent key.
    const V& operator[](const K& key) const { return Current().at(key); }
    const V& Get(const K& key) const { return Current().at(key); }
    bool ContainsKey(const K& key) const { return Current().Contains(key); }
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Current().Find(key);
        if (!found) return false;
        value = *found;
        return true;
    }
    bool Remove(const K& key) { return Current().Erase(key); }
    void Clear(bool save) {
        Current().clear();
        if (save && _funcSaveAll) _funcSaveAll(_dbName);
    }
    void Save() {
        if (!_funcSaveAll) {
            pk::Log::Error("存储属性为DBStoreType.None时，请使用Save(Key)");
            return;
        }
        _funcSaveAll(_dbName);
    }

    std::size_t Count() const { return Current().size(); }
    const Map& Value() const { return Current(); }
    const std::string& DbName() const { return _dbName; }

private:
    Map& Current() const { return _funcGet(); }
    std::string EntryKey(const K& key) const {
        std::string entry = _dbName;
        entry += '.';
        entry += Utility::DBKeyText<K>::To(key);
        return entry;
    }

    std::string _dbName;
    FuncGet _funcGet;
    FuncSaveValue _funcSaveValue;
    FuncSaveAll _funcSaveAll;
    bool _isSaveAll = false;
};

template <class M>
using DBDictionaryOf = DBDictionary<typename M::key_type, typename M::mapped_type>;

} // namespace Tolvane::DataCenter
