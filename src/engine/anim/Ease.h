#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// Maps progress from 0 to 1 onto how far a value has moved.
using Easing = std::function<float(float)>;

namespace Ease {

float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InBack(float t);
float OutBack(float t);
float OutElastic(float t);
float OutBounce(float t);

/// A smooth curve through (time, value) keys given in order of time.
Easing Curve(std::vector<Vec2> keys);

}  // namespace Ease

/// The point at `t` of the Bezier curve with these control points, of any degree.
Vec2 BezierPoint(std::vector<Vec2> points, float t);
/// The point at `t` of the Catmull-Rom spline through all the points.
Vec2 CatmullRomPoint(const std::vector<Vec2>& points, float t);

}  // namespace engine
