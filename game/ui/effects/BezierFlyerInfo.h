#pragma once

#include "platform/engine/Vector3.h"
#include "platform/render/Vector2.h"

#include <string>

// How the Bezier flyer sends its copies: from p1 through a control point to
// p3, in the local space of the layer root they fly in.
class BezierFlyerInfo {
public:
    pk::Vector3 p1;
    pk::Vector3 p2;
    pk::Vector3 p3;
    int count = 0;
    // Not zero: the control point's x is drawn between offH.x and offH.y instead of p2.x.
    pk::Vector2 offH;
    // Not zero: a draw between offV.x and offV.y is added to p2.y.
    pk::Vector2 offV;
    std::string key;  // not read
    // Uniform scale of every copy; -1 or less keeps the cell's.
    float scale = -1;
    // Each copy flies between duration and duration + 0.5 s.
    float duration = 1.5f;
    // Start delay between two copies.
    float interval = 0.01f;
};
