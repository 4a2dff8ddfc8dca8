#pragma once

#include "game/core/patterns/SceneSingletonRoot.h"
#include "platform/engine/Clock.h"

// A request manager: made on first use under the singleton root, living for
// the rest of the run, and checking its requests' deadlines once a second
// of frame time.
template <class T>
class RequestBase : public SceneSingletonRoot<T> {
public:
    static constexpr float CheckTimeInterval = 1;

    static T& Instance() { return SceneSingletonRoot<T>::I(); }

protected:
    virtual void CheckRequests() = 0;

    void Update() override {
        _duration += this->GetEngine().GetClock().DeltaTime();
        if (_duration < CheckTimeInterval) return;
        _duration = 0;
        CheckRequests();
    }

    float _duration = 0;
};
