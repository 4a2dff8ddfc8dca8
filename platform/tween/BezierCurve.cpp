/*
 * Holds three or four control points and evaluates the curve through them in Bernstein form. The
 * constructor used fixes the point count, which then picks both the formula in Evaluate and the
 * point Last returns. Sample builds on these to turn the curve into a list of points.
 */
#include "platform/tween/BezierCurve.h"

#include <stdexcept>
#include <string>

namespace pk {

// The fourth slot is only filler; a count of 3 keeps Last and Evaluate from reading it.
BezierCurve::BezierCurve(Vector3 p0, Vector3 p1, Vector3 p2) : _points{p0, p1, p2, Vector3{}}, _count(3) {}

BezierCurve::BezierCurve(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) : _points{p0, p1, p2, p3}, _count(4) {}

BezierCurve BezierCurve::FromPoints(std::span<const Vector3> points) {
    if (points.size() < 3)
        throw std::invalid_argument("a Bezier curve needs three or four points, got " + std::to_string(points.size()));
    if (points.size() == 4) return BezierCurve(points[0], points[1], points[2], points[3]);
    return BezierCurve(points[0], points[1], points[2]);
}

Vector3 BezierCurve::Quadratic(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    // The weights sum to 1 for any t: at 0.5 they are 0.25, 0.5 and 0.25.
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vector3 BezierCurve::Cubic(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vector3 BezierCurve::Evaluate(float t) const {
    if (IsCubic()) return Cubic(t, _points[0], _points[1], _points[2], _points[3]);
    return Quadratic(t, _points[0], _points[1], _points[2]);
}

std::vector<Vector3> BezierCurve::Sample(int vertexCount) const {
    if (vertexCount < 1) throw std::invalid_argument("sampling a Bezier curve needs at least one segment");
    std::vector<Vector3> out;
    out.reserve(static_cast<std::size_t>(vertexCount) + 1);
    out.push_back(First());
    // Only inner points are computed, at 0.25, 0.5 and 0.75 for a count of 4; the ends are copied,
    // so rounding cannot shift them.
    for (int i = 1; i < vertexCount; ++i) out.push_back(Evaluate(static_cast<float>(i) / static_cast<float>(vertexCount)));
    out.push_back(Last());
    return out;
}

} // namespace pk
