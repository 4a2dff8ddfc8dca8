/*
 * Gives events of zero to three payload values a typed Initialize that stamps the time and then
 * stores the payload. EventDispatcher calls it on each pooled object before any handler sees it,
 * so a reused event carries the new values. IEventBase holds the bare interface, and EventBase
 * joins it to Event.
 */
#pragma once

#include "game/core/events/Event.h"

#include <utility>

namespace Tolvane::EventSystem {

// Declared but not defined for the general case, so four or more payload types fail to compile.
template <class... T>
class IEventBase;

template <>
class IEventBase<> {
public:
    virtual ~IEventBase() = default;
    virtual void Initialize() = 0;
};

template <class T1>
class IEventBase<T1> {
public:
    virtual ~IEventBase() = default;
    virtual void Initialize(T1 param1) = 0;
};

template <class T1, class T2>
class IEventBase<T1, T2> {
public:
    virtual ~IEventBase() = default;
    virtual void Initialize(T1 param1, T2 param2) = 0;
};

template <class T1, class T2, class T3>
class IEventBase<T1, T2, T3> {
public:
    virtual ~IEventBase() = default;
    virtual void Initialize(T1 param1, T2 param2, T3 param3) = 0;
};

// A concrete event derives from one of these and names its payload with its
// own getters; it must be default-constructible so the pool can make one.
template <class... T>
class EventBase;

template <>
class EventBase<> : public Event, public IEventBase<> {
public:
    // Event::Initialize is not virtual and comes from another base, so without this override the
    // class would stay abstract.
    void Initialize() override { Event::Initialize(); }
};

template <class T1>
class EventBase<T1> : public Event, public IEventBase<T1> {
public:
    void Initialize(T1 param1) override {
        // Needs the qualifier, because the Initialize declared here hides the one in Event.
        Event::Initialize();
        _field1 = std::move(param1);
    }
    const T1& Field1() const { return _field1; }

protected:
    // The braces value-initialize the field, so an int payload reads 0 before the first
    // Initialize.
    T1 _field1{};
};

template <class T1, class T2>
class EventBase<T1, T2> : public Event, public IEventBase<T1, T2> {
public:
    void Initialize(T1 param1, T2 param2) override {
        Event::Initialize();
        _field1 = std::move(param1);
        _field2 = std::move(param2);
    }
    const T1& Field1() const { return _field1; }
    const T2& Field2() const { return _field2; }

protected:
    T1 _field1{};
    T2 _field2{};
};

template <class T1, class T2, class T3>
class EventBase<T1, T2, T3> : public Event, public IEventBase<T1, T2, T3> {
public:
    void Initialize(T1 param1, T2 param2, T3 param3) override {
        Event::Initialize();
        _field1 = std::move(param1);
        _field2 = std::move(param2);
        _field3 = std::move(param3);
    }
    const T1& Field1() const { return _field1; }
    const T2& Field2() const { return _field2; }
    const T3& Field3() const { return _field3; }

protected:
    T1 _field1{};
    T2 _field2{};
    T3 _field3{};
};

} // namespace Tolvane::EventSystem
