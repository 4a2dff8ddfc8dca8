#pragma once

#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderable.h"

namespace pk {
class Camera;
}

// A debugging outline: the four edges of its camera's view zValue ahead,
// drawn as yellow lines over everything. The scene camera is orthographic,
// so the view is taken as a perspective one of fieldOfView from its place.
class DrawViewport : public pk::Renderable {
public:
    float zValue = 15;
    float fieldOfView = 60;
    float lineWidth = 2;  // pixels

    void Draw(pk::RenderContext& context) override;

protected:
    void Awake() override;

private:
    pk::Camera* _camera3D = nullptr;
};
