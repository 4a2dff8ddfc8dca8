#pragma once

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

#include <span>
#include <vector>

// Moves along quadratic and cubic Bezier curves, and curve sampling.
//
// The moves tween a parameter from 0 to 1 with the library's default ease
// (callers set their own) and are bound to no target, so killing the
// transform's tweens leaves them running; kill them by handle or id. Once the
// moved object is destroyed the move kills itself rather than write into it.
namespace BezierTweenExtend {

pk::Vector3 GetPoint(float t, pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2);
pk::Vector3 GetPoint(float t, pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3);

pk::Tween LocalBezierMove(pk::Transform& self, float duration, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3);
pk::Tween LocalBezierMove(pk::Transform& self, float duration, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3,
                          pk::Vector3 p4);
// Cubic for exactly four points, otherwise quadratic over the first three;
// fewer than three throws std::invalid_argument.
pk::Tween LocalBezierMove(pk::Transform& self, float duration, std::span<const pk::Vector3> ay_pos);

// The same in world space.
pk::Tween BezierMove(pk::Transform& self, float duration, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3);
pk::Tween BezierMove(pk::Transform& self, float duration, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3,
                     pk::Vector3 p4);
pk::Tween BezierMove(pk::Transform& self, float duration, std::span<const pk::Vector3> ay_pos);

// p0, the curve at i / vertexCount for i = 1 .. vertexCount - 1, then the last
// control point: vertexCount + 1 points. vertexCount < 1 throws
// std::invalid_argument. CreatorBy is the same sampling.
std::vector<pk::Vector3> Creator(pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2, int vertexCount);
std::vector<pk::Vector3> Creator(pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3, int vertexCount);
std::vector<pk::Vector3> CreatorBy(pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2, int vertexCount);
std::vector<pk::Vector3> CreatorBy(pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3, int vertexCount);

} // namespace BezierTweenExtend
