/*
 * Answers overlap, ray, closest-point and push-out questions for oriented boxes and round volumes.
 * Most of the work rests on treating a shape as a core plus a radius: the box itself with radius
 * zero, or a segment with its own. Containment, closest points, push-out and overlaps with a round
 * shape then come down to the distance from a point to a core. Two boxes go through a
 * separating-axis test instead, and rays are solved per kind. The helpers keep no state between
 * calls.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

using Kind = ColliderShape::Kind;

// Projects p on the line and clamps to the ends. With a = (0,0,0), b = (0,2,0) and p = (1,3,0) the
// fraction is 6 / 4 = 1.5, clamped to 1, which gives b.
glm::vec3 closestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A sphere has a == b, and the division below would be 0 / 0.
    if (len2 <= 0.0f) return a;
    return a + ab * glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// The transpose undoes the rotation only while the axes are unit length and perpendicular.
glm::vec3 toLocal(const ColliderShape& box, const glm::vec3& p) { return glm::transpose(box.axes) * (p - box.center); }

// The core is the box itself, or the segment of a round shape.
glm::vec3 closestOnCore(const ColliderShape& s, const glm::vec3& p) {
    if (s.kind == Kind::Round) return closestOnSegment(s.a, s.b, p);
    return s.center + s.axes * glm::clamp(toLocal(s, p), -s.half, s.half);
}

// Zero for a box lets one reach formula serve both kinds.
float coreRadius(const ColliderShape& s) { return s.kind == Kind::Round ? s.radius : 0.0f; }

// Squared distance to the core, so callers compare with a squared reach and need no root.
float gap2(const ColliderShape& s, const glm::vec3& p) {
    const glm::vec3 d = p - closestOnCore(s, p);
    return glm::dot(d, d);
}

// The point of segment a-b nearest to other's core. The distance to a convex set is convex
// along a segment, so a golden-section search finds it for boxes and segments alike.
glm::vec3 nearestOnSegment(const glm::vec3& a, const glm::vec3& b, const ColliderShape& other) {
    if (a == b) return a;
    const glm::vec3 ab = b - a;
    // With this ratio k * k = 1 - k, so one old probe lands where a new one is needed and each
    // pass costs a single gap2. From 0..1 the probes are 0.382 and 0.618; once hi is 0.618, the
    // new x2 is 0.382, the old x1.
    constexpr float k = 0.6180340f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - k * (hi - lo), x2 = lo + k * (hi - lo);
    float f1 = gap2(other, a + ab * x1), f2 = gap2(other, a + ab * x2);
    // 32 passes shrink the range to about 2e-7 of the segment, near float resolution.
    for (int i = 0; i < 32; ++i) {
        // Ties occur where the segment runs parallel to a face or through the box; either part
        // then holds a nearest point, and the one towards a is kept.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - k * (hi - lo);
            f1 = gap2(other, a + ab * x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + k * (hi - lo);
            f2 = gap2(other, a + ab * x2);
        }
    }
    return a + ab * (0.5f * (lo + hi));
}

// Separating-axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge pairs.
bool boxesOverlap(const ColliderShape& A, const ColliderShape& B) {
    float R[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A.axes[i], B.axes[j]);
            absR[i][j] = std::abs(R[i][j]) + 1e-6f;  // keeps near-parallel edge axes from false gaps
        }
    const glm::vec3 t = toLocal(A, B.center);
    const glm::vec3 &a = A.half, &b = B.half;
    // Face axes of A: a gap exists when the centre offset exceeds both half widths along the axis.
    // Aligned boxes of half 1 with centres 2.5 apart are separate; at exactly 2 they count as
    // overlapping.
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > a[i] + b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2]) return false;
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // The axis is A's axis i crossed with B's axis j. It is not normalised, which is fine
        // because both sides of the comparison scale by the same length.
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Entry distance of a ray into a sphere ahead of the origin.
bool raySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    // d must be a unit vector, as the quadratic drops its leading factor. From 5 away towards a
    // sphere of radius 1: b = -5, h = 25 - 24 = 1, t = 5 - 1 = 4.
    const glm::vec3 oc = o - c;
    const float b = glm::dot(oc, d);
    const float h = b * b - (glm::dot(oc, oc) - r * r);
    if (h < 0.0f) return false;
    t = -b - std::sqrt(h);
    return t >= 0.0f;
}

// Entry distance into the side of the capsule's cylinder, between its end caps.
bool rayCylinder(const glm::vec3& o, const glm::vec3& d, const ColliderShape& s, float& t) {
    const glm::vec3 ab = s.b - s.a;
    const float len = glm::length(ab);
    if (len <= 0.0f) return false;
    const glm::vec3 axis = ab / len;
    const glm::vec3 od = o - s.a;
    // Removing the part along the axis leaves a ray against a circle in the plane across it.
    const glm::vec3 dp = d - axis * glm::dot(d, axis);
    const glm::vec3 op = od - axis * glm::dot(od, axis);
    const float qa = glm::dot(dp, dp);
    if (qa < 1e-12f) return false;  // along the axis: only the caps can be hit
    const float qb = glm::dot(op, dp);
    const float h = qb * qb - qa * (glm::dot(op, op) - s.radius * s.radius);
    if (h < 0.0f) return false;
    t = (-qb - std::sqrt(h)) / qa;
    // y is how far along the segment the hit lies; beyond either end the surface belongs to a cap.
    const float y = glm::dot(od + d * t, axis);
    return t >= 0.0f && y >= 0.0f && y <= len;
}

// The nearest entry into the two cap spheres and the side is the entry into the whole, provided
// the origin lies outside; raycast checks that first.
bool raycastRound(const ColliderShape& s, const glm::vec3& o, const glm::vec3& d, float& t) {
    float best = std::numeric_limits<float>::infinity(), hit = 0.0f;
    if (raySphere(o, d, s.a, s.radius, hit)) best = std::min(best, hit);
    if (raySphere(o, d, s.b, s.radius, hit)) best = std::min(best, hit);
    if (rayCylinder(o, d, s, hit)) best = std::min(best, hit);
    t = best;
    return std::isfinite(best);
}

bool raycastBox(const ColliderShape& s, const glm::vec3& origin, const glm::vec3& dir, float& t, glm::vec3& normal) {
    const glm::vec3 o = toLocal(s, origin);
    const glm::vec3 d = glm::transpose(s.axes) * dir;
    float near = -std::numeric_limits<float>::infinity(), far = std::numeric_limits<float>::infinity();
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray stays between them or misses, and dividing would
        // blow up.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > s.half[i]) return false;
            continue;
        }
        float t1 = (-s.half[i] - o[i]) / d[i], t2 = (s.half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The last slab entered gives the face that is hit. With o.x = -5, half 1 and d.x = 1,
        // near becomes 4 and the normal points along minus x.
        if (t1 > near) {
            near = t1;
            face = i;
        }
        far = std::min(far, t2);
        if (near > far) return false;
    }
    if (face < 0 || near < 0.0f) return false;
    t = near;
    normal = s.axes[face] * (d[face] > 0.0f ? -1.0f : 1.0f);
    return true;
}

}  // namespace

ColliderShape ColliderShape::box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.half = half;
    return s;
}

ColliderShape ColliderShape::round(const glm::vec3& a, const glm::vec3& b, float radius) {
    ColliderShape s;
    s.kind = Kind::Round;
    s.center = 0.5f * (a + b);
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
}

// Moves the points of both kinds, so a round shape's center stays the midpoint of a and b;
// resolvePenetration positions the capsule by it.
void ColliderShape::translate(const glm::vec3& by) {
    center += by;
    a += by;
    b += by;
}

void ColliderShape::bounds(glm::vec3& min, glm::vec3& max) const {
    if (kind == Kind::Round) {
        min = glm::min(a, b) - glm::vec3(radius);
        max = glm::max(a, b) + glm::vec3(radius);
        return;
    }
    // Absolute axes add up each half extent's reach along the world axes: a cube of half 1 turned
    // 45 degrees about y reaches 1.414 in x and z.
    const glm::mat3 absAxes(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
    const glm::vec3 extent = absAxes * half;
    min = center - extent;
    max = center + extent;
}

glm::vec3 ColliderShape::closestPoint(const glm::vec3& p) const {
    const glm::vec3 q = closestOnCore(*this, p);
    if (kind == Kind::Box) return q;
    const glm::vec3 d = p - q;
    const float len = glm::length(d);
    return len <= radius ? p : q + d * (radius / len);
}

bool ColliderShape::contains(const glm::vec3& p) const {
    return gap2(*this, p) <= coreRadius(*this) * coreRadius(*this);
}

bool ColliderShape::raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
                            glm::vec3& normal) const {
    // The surface counts as inside, so a ray starting exactly on it does not hit.
    if (contains(origin)) return false;
    float t = 0.0f;
    if (kind == Kind::Box) {
        if (!raycastBox(*this, origin, dir, t, normal)) return false;
    } else {
        // With no radius, the hit point would lie on the core and leave no direction to normalise.
        if (radius <= 0.0f || !raycastRound(*this, origin, dir, t)) return false;
        const glm::vec3 p = origin + dir * t;
        normal = glm::normalize(p - closestOnSegment(a, b, p));
    }
    // normal may already be written here, so it has meaning only when the result is true.
    if (t > maxDistance) return false;
    distance = t;
    return true;
}

bool ColliderShape::overlaps(const ColliderShape& other) const {
    if (kind == Kind::Box && other.kind == Kind::Box) return boxesOverlap(*this, other);
    // At least one shape is round by now; r is that one, and its segment is searched against the
    // other's core.
    const ColliderShape& r = kind == Kind::Round ? *this : other;
    const ColliderShape& o = kind == Kind::Round ? other : *this;
    const float reach = r.radius + coreRadius(o);
    return gap2(o, nearestOnSegment(r.a, r.b, o)) <= reach * reach;
}

glm::vec3 ColliderShape::separation(const ColliderShape& other) const {
    if (kind != Kind::Round) return glm::vec3(0.0f);
    const glm::vec3 p = nearestOnSegment(a, b, other);
    const glm::vec3 d = p - closestOnCore(other, p);
    const float len = glm::length(d);
    const float reach = radius + coreRadius(other);
    if (len >= reach) return glm::vec3(0.0f);
    // Lengthens the gap between cores to reach: with reach 1 and len 0.75 the push is 0.25 long.
    // Below the threshold d is too short to give a reliable direction.
    if (len > 1e-5f) return d * ((reach - len) / len);
    if (other.kind == Kind::Round) return glm::vec3(reach, 0.0f, 0.0f);  // cores cross: any side will do
    // The core is inside the box: out through the nearest face.
    const glm::vec3 l = toLocal(other, p);
    int face = 0;
    for (int i = 1; i < 3; ++i)
        if (other.half[i] - std::abs(l[i]) < other.half[face] - std::abs(l[face])) face = i;
    // Distance to the face plus the radius: half 1, l = 0.8 and radius 0.5 give 0.2 + 0.5 = 0.7.
    const float out = other.half[face] - std::abs(l[face]) + radius;
    return other.axes[face] * (l[face] >= 0.0f ? out : -out);
}

// Float spacing grows with the coordinate, so the slack does too: 0.011 at 1000, and never under
// 0.001.
float boundsSlack(const glm::vec3& min, const glm::vec3& max) {
    const glm::vec3 far = glm::max(glm::abs(min), glm::abs(max));
    return 1e-3f + 1e-5f * std::max(far.x, std::max(far.y, far.z));
}

}  // namespace engine
