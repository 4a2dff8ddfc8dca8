#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

// One value carried by the string-keyed bus: an integer, a flag, an enum
// value, a text (always held as std::string) or an object reference (a pointer).
using EventValue = std::any;

// A programming error of a sender or handler: a value that does not fit the
// parameter type of a handler with the right count, or a request answer of
// another type than asked for.
class EventMgrError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The full name a class goes by in class-scoped keys, namespace and class
// joined by "." ("Tolvane.DataCenter.DataManager"). A class names itself with
// `static constexpr std::string_view FullClassName`, or this is specialised.
template <class T>
struct ClassFullName {
    static constexpr std::string_view value = T::FullClassName;
};

// The string-keyed bus: loose notifications between screens and managers.
//
// Handlers take 0..N parameters by value or const reference; an emission
// reaches those whose parameter count equals the number of values, and each
// value must then be of the parameter's own type (an int for int; texts are
// std::string, also taken as std::string_view). Two kinds
// of registration:
//  - a member function on a target, On(key, this, &Cls::Method): its identity
//    is (target, method), so registering it again is a no-op and Off(key,
//    this, &Cls::Method) removes it, as an object does in its destruction;
//  - any other callable (lambda, std::function, free function): each
//    registration is its own handler, removed by the token On returned.
//
// Delivery of one emission: global handlers, then one-shot, then normal, each
// group newest registration first. A handler removed during the delivery is
// not called if not reached yet; one added is first called by the next
// emission; no handler is called twice.
class EventMgr {
public:
    using Token = std::uint64_t;  // 0 is no handler

    template <class F>
    static Token On(std::string_view key, F&& handler) { return Add(Group::Normal, key, Make(std::forward<F>(handler)), true); }
    template <class T, class Method>
    static Token On(std::string_view key, T* target, Method method) { return Add(Group::Normal, key, Make(target, method), true); }
    static void Off(std::string_view key, Token token) { Remove(Group::Normal, key, token); }
    template <class T, class Method>
    static void Off(std::string_view key, T* target, Method method) { Remove(Group::Normal, key, IdentityOf(target, method)); }
    static void Off(std::string_view key);

    // Without a duplicate test: the same handler twice is called twice.
    template <class F>
    static void Once(std::string_view key, F&& handler) { Add(Group::Once, key, Make(std::forward<F>(handler)), false); }
    template <class T, class Method>
    static void Once(std::string_view key, T* target, Method method) { Add(Group::Once, key, Make(target, method), false); }

    // Global handlers survive Clear.
    template <class F>
    static Token OnG(std::string_view key, F&& handler) { return Add(Group::Global, key, Make(std::forward<F>(handler)), true); }
    template <class T, class Method>
    static Token OnG(std::string_view key, T* target, Method method) { return Add(Group::Global, key, Make(target, method), true); }
    static void OffG(std::string_view key, Token token) { Remove(Group::Global, key, token); }
    template <class T, class Method>
    static void OffG(std::string_view key, T* target, Method method) { Remove(Group::Global, key, IdentityOf(target, method)); }
    static void OffG(std::string_view key);

    // Class-scoped keys: the class's full name followed directly by key.
    template <class TCls>
    static std::string ScopedKey(std::string_view key) {
        std::string scoped(ClassFullName<TCls>::value);
        scoped += key;
        return scoped;
    }
    template <class TCls, class... H>
    static Token OnC(std::string_view key, H&&... handler) { return On(ScopedKey<TCls>(key), std::forward<H>(handler)...); }
    template <class TCls, class... H>
    static void OffC(std::string_view key, H&&... handler) { Off(ScopedKey<TCls>(key), std::forward<H>(handler)...); }
    template <class TCls, class... H>
    static Token OnGC(std::string_view key, H&&... handler) { return OnG(ScopedKey<TCls>(key), std::forward<H>(handler)...); }
    template <class TCls, class... H>
    static void OffGC(std::string_view key, H&&... handler) { OffG(ScopedKey<TCls>(key), std::forward<H>(handler)...); }
    template <class TCls, class... V>
    static void EmitC(std::string_view key, V&&... values) { Emit(ScopedKey<TCls>(key), std::forward<V>(values)...); }

    template <class... V>
    static void Emit(std::string_view key, V&&... values) { Emit(Key(key), std::forward<V>(values)...); }

    // A key whose hash is worked out once, at compile time when it is a
    // constant: for keys emitted on every tap, where hashing the text would
    // cost more than the rest of the emission.
    class Key {
    public:
        constexpr explicit Key(std::string_view text) : _text(text), _hash(HashOf(text)) {}
        constexpr std::string_view Text() const { return _text; }
        constexpr std::size_t Hash() const { return _hash; }

    private:
        std::string_view _text;
        std::size_t _hash;
    };
    template <class... V>
    static void Emit(const Key& key, V&&... values) {
        // Nobody listens: no value is boxed.
        const Groups* groups = Find(key.Text(), key.Hash());
        if (!groups) return;
        const std::array<EventValue, sizeof...(V)> carried{ToValue(std::forward<V>(values))...};
        Deliver(key, *groups, carried);
    }

    // FNV-1a: the one hash of the key table, usable at compile time.
    static constexpr std::size_t HashOf(std::string_view text) {
        std::uint64_t h = 14695981039346656037ull;
        for (const char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        return static_cast<std::size_t>(h);
    }

    // The request handler of a key: one parameter, one result (EventValue for
    // an answer that may be empty). The first registration wins.
    template <class F>
    static void OnB(std::string_view key, F&& handler) { AddRequest(key, MakeRequest(std::forward<F>(handler))); }

    // The answer of the key's request handler; the empty T without one or
    // when it answers nothing. An answer of another type throws EventMgrError.
    template <class T, class V>
    static T EmitB(std::string_view key, V&& value) {
        const std::optional<EventValue> answer = Request(key, ToValue(std::forward<V>(value)));
        if (!answer || !answer->has_value()) return T{};
        if (const T* typed = std::any_cast<T>(&*answer)) return *typed;
        throw EventMgrError("EventMgr: the answer to \"" + std::string(key) + "\" is not of the asked type");
    }

    // Drops normal, one-shot and request handlers; global ones stay.
    static void Clear();

    // Registered handlers of a key, for diagnostics and tests.
    static std::size_t Count(std::string_view key);
    static std::size_t CountOnce(std::string_view key);
    static std::size_t CountGlobal(std::string_view key);

private:
    struct Identity {
        const void* target = nullptr;
        std::type_index method = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        bool operator==(const Identity&) const = default;
    };
    using Call = std::function<void(std::string_view key, std::span<const EventValue>)>;
    struct Handler {
        Token token = 0;
        std::optional<Identity> identity;
        std::size_t arity = 0;
        Call call;
        bool live = true;
    };
    using HandlerPtr = std::shared_ptr<Handler>;
    using RequestCall = std::function<EventValue(std::string_view key, const EventValue&)>;
    // In the order of delivery.
    enum class Group { Global, Once, Normal };
    // A key holds its three groups in one entry, so an emission looks its key up once.
    using Groups = std::array<std::vector<HandlerPtr>, 3>;
    struct Table;

    static Table& Keys();
    static std::vector<HandlerPtr>& ListOf(Groups& groups, Group group) { return groups[static_cast<std::size_t>(group)]; }
    static Token Add(Group group, std::string_view key, HandlerPtr handler, bool unique);
    static void Remove(Group group, std::string_view key, Token token);
    static void Remove(Group group, std::string_view key, const Identity& identity);
    template <class Match>
    static void RemoveFirst(Group group, const Key& key, Match match);
    static void RemoveKey(Group group, std::string_view key);
    static std::size_t CountIn(Group group, std::string_view key);
    // The key's entry, valid until the next change of the table.
    static const Groups* Find(std::string_view key, std::size_t hash);
    static void Deliver(const Key& key, const Groups& groups, std::span<const EventValue> values);
    static void AddRequest(std::string_view key, RequestCall call);
    static std::optional<EventValue> Request(std::string_view key, const EventValue& value);

    // --- handler signatures -------------------------------------------------
    template <class F>
    struct Signature : Signature<decltype(&std::remove_cvref_t<F>::operator())> {};
    template <class R, class... A>
    struct Signature<R(A...)> {
        using Result = R;
        using Params = std::tuple<A...>;
    };
    template <class R, class... A>
    struct Signature<R (*)(A...)> : Signature<R(A...)> {};
    template <class R, class C, class... A>
    struct Signature<R (C::*)(A...)> : Signature<R(A...)> {};
    template <class R, class C, class... A>
    struct Signature<R (C::*)(A...) const> : Signature<R(A...)> {};
    template <class R, class C, class... A>
    struct Signature<R (C::*)(A...) noexcept> : Signature<R(A...)> {};
    template <class R, class C, class... A>
    struct Signature<R (C::*)(A...) const noexcept> : Signature<R(A...)> {};

    template <class P>
    static constexpr bool Passable = !std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>;

    template <class P>
    static decltype(auto) Fetch(std::string_view key, std::span<const EventValue> values, std::size_t i) {
        using D = std::remove_cvref_t<P>;
        using Held = std::conditional_t<std::is_same_v<D, std::string_view>, std::string, D>;
        const Held* held = std::any_cast<Held>(&values[i]);
        if (!held)
            throw EventMgrError("EventMgr: value " + std::to_string(i + 1) + " of \"" + std::string(key) +
                                "\" does not fit the handler's parameter");
        return *held;
    }

    template <class Fn, class... A>
    static Call Bind(Fn fn, std::tuple<A...>*) {
        static_assert((Passable<A> && ...), "handler parameters are taken by value or const reference");
        return [fn = std::move(fn)](std::string_view key, std::span<const EventValue> values) mutable {
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                fn(Fetch<A>(key, values, I)...);
            }(std::index_sequence_for<A...>{});
        };
    }

    template <class F>
    static HandlerPtr Make(F&& handler) {
        using Fn = std::decay_t<F>;
        using Params = typename Signature<Fn>::Params;
        auto made = std::make_shared<Handler>();
        made->arity = std::tuple_size_v<Params>;
        made->call = Bind(Fn(std::forward<F>(handler)), static_cast<Params*>(nullptr));
        if constexpr (std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>)
            made->identity = IdentityOf(static_cast<const void*>(nullptr), handler);
        return made;
    }

    template <class T, class Method>
    static HandlerPtr Make(T* target, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>, "a target's handler is one of its member functions");
        using Params = typename Signature<Method>::Params;
        auto made = std::make_shared<Handler>();
        made->arity = std::tuple_size_v<Params>;
        made->identity = IdentityOf(target, method);
        made->call = BindMember(target, method, static_cast<Params*>(nullptr));
        return made;
    }

    template <class T, class Method, class... A>
    static Call BindMember(T* target, Method method, std::tuple<A...>* params) {
        return Bind([target, method](A... a) { (target->*method)(std::forward<A>(a)...); }, params);
    }

    template <class T, class Fn>
    static Identity IdentityOf(T* target, Fn fn) {
        static_assert(sizeof(Fn) <= sizeof(Identity::bytes));
        Identity id{static_cast<const void*>(target), typeid(Fn), {}};
        std::memcpy(id.bytes.data(), &fn, sizeof(Fn));
        return id;
    }

    template <class F>
    static RequestCall MakeRequest(F&& handler) {
        using Fn = std::decay_t<F>;
        using Sig = Signature<Fn>;
        static_assert(std::tuple_size_v<typename Sig::Params> == 1, "a request handler takes one value");
        using P = std::tuple_element_t<0, typename Sig::Params>;
        static_assert(Passable<P>, "handler parameters are taken by value or const reference");
        return [fn = Fn(std::forward<F>(handler))](std::string_view key, const EventValue& value) mutable -> EventValue {
            const std::span<const EventValue> values(&value, 1);
            if constexpr (std::is_same_v<std::remove_cvref_t<P>, EventValue>)
                return ToValue(fn(value));
            else
                return ToValue(fn(Fetch<P>(key, values, 0)));
        };
    }

    template <class V>
    static EventValue ToValue(V&& value) {
        using D = std::decay_t<V>;
        if constexpr (std::is_same_v<D, EventValue>)
            return EventValue(std::forward<V>(value));
        else if constexpr (!std::is_same_v<D, std::string> && !std::is_same_v<D, std::nullptr_t> &&
                           std::is_convertible_v<V, std::string_view>)
            return EventValue(std::string(std::string_view(value)));
        else
            return EventValue(std::forward<V>(value));
    }
};
