#pragma once

#include "platform/engine/Vector3.h"

#include <array>
#include <span>
#include <vector>

namespace pk {

// A quadratic (three control points) or cubic (four) Bezier curve.
class BezierCurve {
public:
    BezierCurve(Vector3 p0, Vector3 p1, Vector3 p2);
    BezierCurve(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
    // Cubic for exactly four points, otherwise quadratic of the first three;
    // fewer than three throws std::invalid_argument.
    static BezierCurve FromPoints(std::span<const Vector3> points);

    static Vector3 Quadratic(float t, Vector3 p0, Vector3 p1, Vector3 p2);
    static Vector3 Cubic(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);

    bool IsCubic() const { return _count == 4; }
    Vector3 First() const { return _points[0]; }
    Vector3 Last() const { return _points[_count - 1]; }
    // t is not clamped: callers with an overshooting ease get the curve's
    // natural extension.
    Vector3 Evaluate(float t) const;
    // The first point, the curve at i / vertexCount for i = 1 .. vertexCount-1,
    // then the last point: vertexCount + 1 points. vertexCount < 1 throws
    // std::invalid_argument.
    std::vector<Vector3> Sample(int vertexCount) const;

private:
    std::array<Vector3, 4> _points{};
    int _count;
};

} // namespace pk
