#pragma once

#include "game/core/data/DBDictionary.h"
#include "game/core/data/DBList.h"
#include "game/core/data/DBValueAttribute.h"
#include "game/core/data/FieldInfo.h"
#include "game/core/data/IAssemble.h"

#include <span>
#include <string_view>

namespace Tolvane::DataCenter {

// Base of every player data model. A model never touches the store: its
// setters hand each new value to its store (Assemble), which applies the
// field's policy.
class DataModel {
public:
    virtual ~DataModel() = default;
    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;

    // Assigns every persisted field its default, directly (nothing is saved).
    virtual void InitData() = 0;
    virtual void BeforeReadLocalData() {}
    virtual void ReadLocalData() {}

    // Set by the store that made the model.
    IAssemble* Assemble = nullptr;

protected:
    DataModel() = default;

    template <class TV>
    void SaveField(std::string_view key, const TV& value) {
        if (Assemble) Assemble->Save(key, value);
    }

    // Binds a dictionary wrapper to its field. A field that is never stored
    // gets no whole-field saver, and its entry saves are forced under entry
    // keys of their own.
    template <DBStoreType Store, class K, class V>
    void BindDictionary(DBDictionary<K, V>& wrapper, std::string_view name, OrderedMap<K, V>& field) {
        auto get = [&field]() -> OrderedMap<K, V>& { return field; };
        if constexpr (Store == DBStoreType::None) {
            wrapper.Init(std::string(name), get, [this](std::string_view key, const V& value) {
                if (Assemble) Assemble->SaveForced(key, value, true);
            });
        } else {
            wrapper.Init(
                std::string(name), get, [this](std::string_view key, const V& value) { SaveField(key, value); },
                [this, &field](std::string_view fieldName) { SaveField(fieldName, field); });
        }
    }

    template <DBStoreType Store, class T>
    void BindList(DBList<T>& wrapper, std::string_view name, std::vector<T>& field) {
        wrapper.Init([&field]() -> std::vector<T>& { return field; }, [this, name, &field] { SaveField(name, field); });
    }
};

} // namespace Tolvane::DataCenter

// --- generated model bases -------------------------------------------------
//
// A model's persisted fields are one list, each line
//   X(kind, type, field, Property, default, store, put, merge)
// with kind VALUE (property whose setter saves), MEMORY (setter that does
// not save), DICT (a Tolvane::DataCenter::OrderedMap with a DBDictionary
// wrapper named Property) or LIST (a std::vector with a DBList wrapper).
// PK_DB_MODEL(Class, LIST) then declares, from that one list, the fields,
// the properties or wrappers, InitData, the binding of the wrappers and
// the field table that gives every key its name and policy.

#define PK_DB_DECLARE(kind, type, field, Prop, def, st, pu, me) type field;

#define PK_DB_ACCESS(kind, type, field, Prop, def, st, pu, me) PK_DB_ACCESS_##kind(type, field, Prop)
#define PK_DB_ACCESS_VALUE(type, field, Prop)                                                                          \
    const type& Prop() const { return field; }                                                                         \
    void Prop(const type& value) {                                                                                     \
        field = value;                                                                                                 \
        SaveField(#field, field);                                                                                      \
    }
#define PK_DB_ACCESS_MEMORY(type, field, Prop)                                                                         \
    const type& Prop() const { return field; }                                                                         \
    void Prop(const type& value) { field = value; }
#define PK_DB_ACCESS_DICT(type, field, Prop) ::Tolvane::DataCenter::DBDictionaryOf<type> Prop;
#define PK_DB_ACCESS_LIST(type, field, Prop) ::Tolvane::DataCenter::DBListOf<type> Prop;

#define PK_DB_DEFAULT(kind, type, field, Prop, def, st, pu, me) field = def;

#define PK_DB_BIND(kind, type, field, Prop, def, st, pu, me) PK_DB_BIND_##kind(field, Prop, st)
#define PK_DB_BIND_VALUE(field, Prop, st)
#define PK_DB_BIND_MEMORY(field, Prop, st)
#define PK_DB_BIND_DICT(field, Prop, st) BindDictionary<::Tolvane::DataCenter::DBStoreType::st>(Prop, #field, field);
#define PK_DB_BIND_LIST(field, Prop, st) BindList<::Tolvane::DataCenter::DBStoreType::st>(Prop, #field, field);

#define PK_DB_INFO(kind, type, field, Prop, def, st, pu, me)                                                           \
    ::Tolvane::DataCenter::FieldInfo{                                                                                  \
        #field,                                                                                                        \
        {::Tolvane::DataCenter::DBStoreType::st, ::Tolvane::DataCenter::DBPutType::pu,                                 \
         ::Tolvane::DataCenter::DBMergeType::me},                                                                      \
        &::Tolvane::DataCenter::FieldAccess<Self, type, &Self::field>::Encode,                                         \
        &::Tolvane::DataCenter::FieldAccess<Self, type, &Self::field>::Read,                                           \
        &::Tolvane::DataCenter::FieldAccess<Self, type, &Self::field>::Assign},

#define PK_DB_MODEL(Class, LIST)                                                                                       \
private:                                                                                                               \
    using Self = Class;                                                                                                \
                                                                                                                       \
public:                                                                                                                \
    Class() {                                                                                                          \
        Class::InitData();                                                                                             \
        LIST(PK_DB_BIND)                                                                                               \
    }                                                                                                                  \
    void InitData() override {                                                                                         \
        LIST(PK_DB_DEFAULT)                                                                                            \
        InitDataFinish();                                                                                              \
    }                                                                                                                  \
    virtual void InitDataFinish() {}                                                                                   \
    LIST(PK_DB_ACCESS)                                                                                                 \
    static std::span<const ::Tolvane::DataCenter::FieldInfo> FieldTable() {                                            \
        static const ::Tolvane::DataCenter::FieldInfo table[] = {LIST(PK_DB_INFO)};                                    \
        return table;                                                                                                  \
    }                                                                                                                  \
                                                                                                                       \
protected:                                                                                                             \
    LIST(PK_DB_DECLARE)                                                                                                \
private:
