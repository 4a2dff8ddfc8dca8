#pragma once

#include <string_view>

namespace pk {
class Transform;
}

// A reusable animation that a control plays by name: a button plays
// "TouchDown" on its root when pressed and "TouchUp" when released.
class ITweenModule {
public:
    // tf none: the implementing component's own transform. Unknown names do nothing.
    virtual void Play(std::string_view param = "", pk::Transform* tf = nullptr) = 0;
    virtual void Stop() = 0;

protected:
    ~ITweenModule() = default;
};
