#pragma once

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"

#include <any>
#include <concepts>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

// A change listener of a bound value: a method of a target, or a free
// function. Two are equal when they are the same function of the same
// target, so a component registering twice stands once.
template <class T1, class T2>
class VMMethod {
public:
    template <class C>
        requires std::derived_from<C, pk::EngineObject>
    VMMethod(C* target, void (C::*method)(T1, T2))
        : _target(target->Id()), _method(Bytes(method)),
          _call([ref = pk::Ref<C>(target), method](T1 a, T2 b) {
              if (C* live = ref.Get()) (live->*method)(a, b);
          }) {}
    VMMethod(void (*function)(T1, T2)) : _method(Bytes(function)), _call(function) {}

    void operator()(T1 oldValue, T2 newValue) const { _call(oldValue, newValue); }
    friend bool operator==(const VMMethod& a, const VMMethod& b) {
        return a._target == b._target && a._method == b._method;
    }

private:
    template <class M>
    static std::string Bytes(M m) {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &m, sizeof(M));
        return bytes;
    }

    pk::ObjectId _target;
    std::string _method;
    std::function<void(T1, T2)> _call;
};

// The registry of bound values: under "VM:" + key, the change listeners, at
// most one value source and one value sink. Main thread only.
class VMManager {
public:
    using Source = std::function<std::any()>;
    using Sink = std::function<void(const std::any&)>;

    template <class T1, class T2>
    static void On(std::string_view key, const VMMethod<T1, T2>& method) {
        AddMethod(key, method);
    }
    template <class T1, class T2>
    static void Off(std::string_view key, const VMMethod<T1, T2>& method) {
        DelMethod(key, method);
    }

    // The source's value when there is a source and its value is a T; else
    // the empty T (0 for numbers).
    template <class T>
    static T Get(std::string_view key) {
        const auto it = methods_get.find(Key(key));
        if (it == methods_get.end() || !it->second) return T{};
        const std::any value = it->second();
        if (const T* typed = std::any_cast<T>(&value)) return *typed;
        return T{};
    }

    // Adds the listener unless an equal one stands under the key.
    template <class T1, class T2>
    static void AddMethod(std::string_view key, const VMMethod<T1, T2>& method) {
        std::vector<Entry>& list = methods[Key(key)];
        for (const Entry& e : list)
            if (Equal(e, method)) return;
        list.push_back({typeid(VMMethod<T1, T2>), method});
    }
    // Removes the first equal listener, and the key once its list is empty.
    template <class T1, class T2>
    static void DelMethod(std::string_view key, const VMMethod<T1, T2>& method) {
        const auto it = methods.find(Key(key));
        if (it == methods.end()) return;
        std::vector<Entry>& list = it->second;
        for (auto e = list.begin(); e != list.end(); ++e) {
            if (!Equal(*e, method)) continue;
            list.erase(e);
            break;
        }
        if (list.empty()) methods.erase(it);
    }

    // Where a value comes from, for the screens bound to it.
    static void SetSource(std::string_view key, Source source);
    static void RemoveSource(std::string_view key);
    // Tells the key's listeners of that kind that the value changed.
    template <class T1, class T2>
    static void Changed(std::string_view key, T1 oldValue, T2 newValue) {
        const auto it = methods.find(Key(key));
        if (it == methods.end()) return;
        const std::vector<Entry> list = it->second;  // a listener may leave while called
        for (const Entry& e : list)
            if (const auto* m = std::any_cast<VMMethod<T1, T2>>(&e.method)) (*m)(oldValue, newValue);
    }

    static std::size_t ListenerCount(std::string_view key);
    static bool HasKey(std::string_view key) { return methods.contains(Key(key)); }
    // Forgets every listener, source and sink (between tests).
    static void Reset();

private:
    struct Entry {
        std::type_index type;
        std::any method;
    };
    template <class T1, class T2>
    static bool Equal(const Entry& e, const VMMethod<T1, T2>& method) {
        const auto* m = std::any_cast<VMMethod<T1, T2>>(&e.method);
        return m != nullptr && *m == method;
    }
    static const std::string& Key(std::string_view key);

    static inline std::string _stringBuilder;
    static inline std::map<std::string, std::vector<Entry>, std::less<>> methods;
    static inline std::map<std::string, Source, std::less<>> methods_get;
    static inline std::map<std::string, Sink, std::less<>> methods_set;
};
