#pragma once

#include <memory>

// A plain manager made on first use: `class EnergyMgr : public Singleton<EnergyMgr>`.
// It lives until Dispose, across scene loads.
template <class T>
class Singleton {
public:
    static T& I() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }
    // Frees the instance without any tear-down call; the next I makes a new
    // one. References taken from the old one must not be used afterwards.
    static void Dispose() { _instance.reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline std::unique_ptr<T> _instance;
};
