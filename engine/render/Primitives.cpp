/*
 * Builds meshes from code: boxes, revolved and extruded outlines, spheres, a screw and others.
 * Each shape fills a Builder with vertices and indices, and Done moves them into a Mesh. Curved
 * shapes sample a callback through Surface, and bevelled or sloped solids add polygons through
 * Flat. Every triangle passes through Tri, which takes its winding from the vertex normals, so
 * usable normals must be in place before indices are added. Outline shapes are first put in
 * counter-clockwise order, because the normal and triangulation helpers rely on it. ByName keeps
 * one shared mesh per known name.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace engine::primitives {
namespace {

constexpr float kTau = 6.28318530718f;

// Indices are positions in v counted from the start of the whole mesh, so several surfaces can
// share one Builder as long as each adds its own first index. Done moves both arrays out, which
// ends the Builder's use.
struct Builder {
  std::vector<Vertex> v;
  std::vector<uint32_t> i;

  uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
    v.push_back({p, n, uv});
    return static_cast<uint32_t>(v.size() - 1);
  }
  /// Adds a triangle, turned so that its winding agrees with the vertex normals.
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    // The cross product points outward for a front face, and its length is twice the triangle's
    // area. Swapping b and c reverses it, so callers may pass the corners in either direction.
    Vector3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The test is on the squared length: anything whose doubled area is under 1e-7 is dropped.
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate (poles, tips)
    Vector3 n = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(face, n) < 0.f) std::swap(b, c);
    i.insert(i.end(), {a, b, c});
  }
  // The corners must follow the outline, since the split runs along the diagonal a-c. Each half is
  // checked on its own, so where two corners coincide, as at a pole, one triangle goes and the
  // other stays.
  void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  /// A grid surface P(u, v), u and v in 0..1, normals from the grid's derivatives turned towards
  /// outward(P); u wraps when `wrapU` (seam vertices duplicated for the texture coordinates).
  void Surface(int nu, int nv, const std::function<Vector3(float, float)>& P,
               const std::function<Vector3(const Vector3&)>& outward) {
    uint32_t base = static_cast<uint32_t>(v.size());
    const float eps = 1e-3f;
    for (int b = 0; b <= nv; ++b)
      for (int a = 0; a <= nu; ++a) {
        float u = static_cast<float>(a) / nu, w = static_cast<float>(b) / nv;
        Vector3 p = P(u, w);
        // The callback is also sampled at u = -0.001 and 1.001, so it must accept values just
        // outside 0..1; the closed shapes here simply carry on round the circle. The v samples are
        // clamped instead, which leaves a one-sided difference at the first and last row.
        Vector3 du = P(u + eps, w) - P(u - eps, w);
        Vector3 dv = P(u, std::min(1.f, w + eps)) - P(u, std::max(0.f, w - eps));
        Vector3 n = glm::cross(du, dv);
        float len = glm::length(n);
        Vector3 out = outward(p);
        // At a pole the whole row is one point and du vanishes, so there is no cross product to
        // normalise; the outward direction stands in, or up when that is zero as well.
        if (len < 1e-9f) {
          n = glm::length(out) > 1e-9f ? glm::normalize(out) : vec3::up;
        } else {
          n /= len;
          if (glm::dot(n, out) < 0.f) n = -n;
        }
        Add(p, n, {u, w});
      }
    for (int b = 0; b < nv; ++b)
      for (int a = 0; a < nu; ++a) {
        // A row holds nu + 1 vertices. With nu = 4, cell a = 1, b = 2 starts at base + 11, and its
        // corners are 11, 12, 17 and 16 past base.
        uint32_t i0 = base + b * (nu + 1) + a;
        uint32_t i1 = i0 + 1, i2 = i0 + (nu + 1) + 1, i3 = i0 + (nu + 1);
        QuadIdx(i0, i1, i2, i3);
      }
  }
  /// A flat disc facing `normalY` (+1 up, -1 down) at height y.
  void Disc(float radius, float y, float normalY, int segments) {
    uint32_t c = Add({0.f, y, 0.f}, {0.f, normalY, 0.f}, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(v.size());
    // The rim's first point is added again at the full turn, so the last triangle needs no wrapped
    // index.
    for (int s = 0; s <= segments; ++s) {
      float t = kTau * s / segments;
      Add({radius * std::cos(t), y, radius * std::sin(t)}, {0.f, normalY, 0.f},
          {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
    }
    for (int s = 0; s < segments; ++s) Tri(c, first + s, first + s + 1);
  }
  MeshPtr Done(std::string name) { return std::make_shared<Mesh>(std::move(v), std::move(i), std::move(name)); }
};

Vector3 Radial(const Vector3& p) { return {p.x, 0.f, p.z}; }

/// Revolves a profile (radius, y) given for t in 0..1 around Y.
void Lathe(Builder& b, int segments, int steps, const std::function<Vector2(float)>& profile) {
  b.Surface(
      segments, steps,
      [&](float u, float t) {
        Vector2 rp = profile(mathf::Clamp01(t));
        float a = kTau * u;
        return Vector3{rp.x * std::cos(a), rp.y, rp.x * std::sin(a)};
      },
      [&](const Vector3& p) {
        // A point on the axis has no radial direction, so the sign of y chooses up or down.
        Vector3 r = Radial(p);
        return glm::length(r) > 1e-6f ? r : Vector3{0.f, p.y >= 0.f ? 1.f : -1.f, 0.f};
      });
}


/// Adds a flat convex polygon with one normal, turned away from `inside` (a point within the
/// convex solid it bounds).
void Flat(Builder& b, const std::vector<Vector3>& poly, const Vector3& inside) {
  // Sums a term per edge (Newell's method), so no single corner decides the normal. The result is
  // twice the area long: a unit square in the xy plane gives (0, 0, 2).
  Vector3 n{0.f}, c{0.f};
  for (size_t k = 0; k < poly.size(); ++k) {
    const Vector3& p = poly[k];
    const Vector3& q = poly[(k + 1) % poly.size()];
    n += Vector3{(p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y)};
    c += p;
  }
  c /= static_cast<float>(poly.size());
  float len = glm::length(n);
  // A polygon without area adds nothing. BevelBox relies on this when its bevel is 0 and the
  // strips and corners collapse.
  if (len < 1e-9f) return;
  n /= len;
  if (glm::dot(n, c - inside) < 0.f) n = -n;
  uint32_t first = static_cast<uint32_t>(b.v.size());
  for (const Vector3& p : poly) b.Add(p, n, {0.f, 0.f});
  // A fan from the first corner covers the polygon only because it is convex.
  for (uint32_t k = 1; k + 1 < poly.size(); ++k) b.Tri(first, first + k, first + k + 1);
}

/// Drops points that repeat their neighbour (and, for a closed ring, the last one repeating the first).
std::vector<Vector2> Distinct(const std::vector<Vector2>& pts, bool closed) {
  // Each point is compared with the last one kept, not with its predecessor in the input, so a run
  // of tiny steps still yields a point once it has moved more than 1e-6 in total.
  std::vector<Vector2> out;
  for (const Vector2& p : pts)
    if (out.empty() || glm::distance(out.back(), p) > 1e-6f) out.push_back(p);
  if (closed && out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-6f) out.pop_back();
  return out;
}

/// Outward normals at both ends of every segment of a counter-clockwise polyline: a bend of under
/// about 35 degrees is smoothed (both sides take the mean), a sharper one keeps its crease.
std::vector<std::pair<Vector2, Vector2>> SegmentNormals(const std::vector<Vector2>& p, bool closed) {
  // Needs at least two points and no equal neighbours, since a zero-length segment has no
  // direction to normalise; Distinct sees to the latter. A closed line has one more segment, from
  // the last point to the first.
  size_t n = p.size(), segs = closed ? n : n - 1;
  std::vector<Vector2> face(segs);
  for (size_t k = 0; k < segs; ++k) {
    Vector2 d = p[(k + 1) % n] - p[k];
    // A quarter turn clockwise: a segment running along +x gets (0, -1), which is outside a
    // counter-clockwise outline.
    face[k] = glm::normalize(Vector2{d.y, -d.x});
  }
  const float smooth = std::cos(35.f * mathf::PI / 180.f);
  // Both segments at a smoothed joint get the same mean, so shading runs across it. With a crease,
  // `first` selects the normal of the segment being filled in. A regular 20-gon bends 18 degrees
  // per corner and is smoothed; a square's 90 degrees stays sharp.
  auto joint = [&](size_t before, size_t after, bool first) {
    if (glm::dot(face[before], face[after]) < smooth) return first ? face[after] : face[before];
    return glm::normalize(face[before] + face[after]);
  };
  std::vector<std::pair<Vector2, Vector2>> out(segs);
  for (size_t k = 0; k < segs; ++k) {
    bool hasPrev = closed || k > 0, hasNext = closed || k + 1 < segs;
    out[k].first = hasPrev ? joint((k + segs - 1) % segs, k, true) : face[k];
    out[k].second = hasNext ? joint(k, (k + 1) % segs, false) : face[k];
  }
  return out;
}

/// Ear clipping of a counter-clockwise simple polygon into index triples.
std::vector<std::array<uint32_t, 3>> Triangulate(const std::vector<Vector2>& p) {
  // Each pass cuts off one convex corner that contains no other corner, so a simple outline of n
  // points ends as n - 2 triangles: a hexagon gives 4. Clockwise input would make its convex
  // corners look reflex.
  std::vector<std::array<uint32_t, 3>> tris;
  std::vector<uint32_t> ring(p.size());
  for (uint32_t k = 0; k < ring.size(); ++k) ring[k] = k;
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  while (ring.size() > 3) {
    size_t m = ring.size();
    bool clipped = false;
    for (size_t k = 0; k < m && !clipped; ++k) {
      uint32_t a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
      if (cross(p[a], p[b], p[c]) <= 1e-9f) continue;  // reflex or flat corner
      bool empty = true;
      for (uint32_t q : ring) {
        if (q == a || q == b || q == c) continue;
        // Points on the border count as inside, so a corner touching the candidate triangle also
        // blocks it.
        if (cross(p[a], p[b], p[q]) >= 0.f && cross(p[b], p[c], p[q]) >= 0.f && cross(p[c], p[a], p[q]) >= 0.f) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      tris.push_back({a, b, c});
      // Erasing shifts the ring's positions, so the scan stops here and starts again with the new
      // size.
      ring.erase(ring.begin() + static_cast<long>(k));
      clipped = true;
    }
    if (!clipped) {  // not simple after all (self-touching): close it as a fan rather than loop
      for (size_t k = 1; k + 1 < ring.size(); ++k) tris.push_back({ring[0], ring[k], ring[k + 1]});
      return tris;
    }
  }
  if (ring.size() == 3) tris.push_back({ring[0], ring[1], ring[2]});
  return tris;
}

}  // namespace

// Shoelace sum: twice the enclosed area, positive when the points run counter-clockwise. The 2 by
// 1 rectangle (0,0), (2,0), (2,1), (0,1) gives 4, and the reverse order gives -4.
float SignedArea2(const std::vector<Vector2>& poly) {
  if (poly.size() < 3) return 0.f;
  float a = 0.f;
  for (size_t k = 0; k < poly.size(); ++k) {
    const Vector2& p = poly[k];
    const Vector2& q = poly[(k + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

MeshPtr BevelBox(const Vector3& size, float bevel) {
  Builder b;
  Vector3 h = size * 0.5f;
  // The cut is held to the smallest half size, so the inset never turns negative. A unit cube with
  // bevel 0.1 has h = 0.5 and in = 0.4; with bevel 0.5 the inset is 0, the faces and strips
  // vanish, and the eight corner triangles form an octahedron.
  float cut = std::max(0.f, std::min(bevel, std::min(h.x, std::min(h.y, h.z))));
  Vector3 in = h - Vector3{cut};
  const Vector3 o{0.f};
  // Places three values by axis index, so the same face and strip code serves all three axes; a, c
  // and d must be different.
  auto at = [](int a, float va, int c, float vc, int d, float vd) {
    Vector3 p{0.f};
    p[a] = va;
    p[c] = vc;
    p[d] = vd;
    return p;
  };
  // Pairing each axis only with the next one visits each of the 12 edges once: 3 axes, 2 signs s,
  // 2 signs t.
  for (int a = 0; a < 3; ++a) {
    int c = (a + 1) % 3, d = (a + 2) % 3;
    for (float s : {-1.f, 1.f}) {
      // The face across axis a, then the bevel along the edge it shares with the face across c.
      Flat(b, {at(a, s * h[a], c, -in[c], d, -in[d]), at(a, s * h[a], c, in[c], d, -in[d]),
               at(a, s * h[a], c, in[c], d, in[d]), at(a, s * h[a], c, -in[c], d, in[d])}, o);
      for (float t : {-1.f, 1.f})
        Flat(b, {at(a, s * h[a], c, t * in[c], d, -in[d]), at(a, s * h[a], c, t * in[c], d, in[d]),
                 at(a, s * in[a], c, t * h[c], d, in[d]), at(a, s * in[a], c, t * h[c], d, -in[d])}, o);
    }
  }
  for (float x : {-1.f, 1.f})
    for (float y : {-1.f, 1.f})
      for (float z : {-1.f, 1.f})
        Flat(b, {{x * h.x, y * in.y, z * in.z}, {x * in.x, y * h.y, z * in.z}, {x * in.x, y * in.y, z * h.z}}, o);
  return b.Done("bevel_box");
}

MeshPtr Wedge(const Vector3& size) {
  Builder b;
  Vector3 h = size * 0.5f;
  // The slope runs through the origin, so measured from there Flat would have no side to turn it
  // away from. A point properly inside the solid is needed.
  const Vector3 inside{0.f, -h.y / 3.f, -h.z / 3.f};  // the centroid of the triangular prism
  Vector3 bl{-h.x, -h.y, -h.z}, br{h.x, -h.y, -h.z}, fl{-h.x, -h.y, h.z}, fr{h.x, -h.y, h.z};
  Vector3 tl{-h.x, h.y, -h.z}, tr{h.x, h.y, -h.z};
  Flat(b, {bl, br, fr, fl}, inside);  // bottom
  Flat(b, {bl, tl, tr, br}, inside);  // back
  Flat(b, {tl, fl, fr, tr}, inside);  // slope
  Flat(b, {bl, fl, tl}, inside);
  Flat(b, {br, tr, fr}, inside);
  return b.Done("wedge");
}

MeshPtr Lathe(const std::vector<Vector2>& profileIn, int segments) {
  Builder b;
  // A profile that comes back to its first point is a ring's cross-section: no caps.
  bool ring = profileIn.size() >= 4 && glm::distance(profileIn.front(), profileIn.back()) <= 1e-6f;
  // For a ring this also removes the repeated closing point, which would otherwise be a segment of
  // no length.
  std::vector<Vector2> p = Distinct(profileIn, ring);
  for (Vector2& q : p) q.x = std::max(0.f, q.x);
  // Too few distinct points leave nothing to revolve; the caller gets an empty mesh, not null.
  if (p.size() < (ring ? 3u : 2u)) return b.Done("lathe");
  // Closed (through the axis unless a ring), the outline must turn counter-clockwise in
  // (radius, y) for the normals below to point out of the solid.
  std::vector<Vector2> loop = p;
  if (!ring) {
    loop.push_back({0.f, p.back().y});
    loop.push_back({0.f, p.front().y});
  }
  // The profile (1,0), (1,2) closes through (0,2) and (0,0) with a sum of 4 and is kept: its
  // direction (0, 1) gives the normal (1, 0), away from the axis. Listed from the top down it is
  // reversed, so the front end is again the bottom one, as the caps below expect.
  if (SignedArea2(loop) < 0.f) std::reverse(p.begin(), p.end());
  segments = std::max(3, segments);
  auto normals = SegmentNormals(p, ring);
  // Added only after SegmentNormals has run, so that the loop below reaches the closing segment
  // and still finds one pair of normals for each segment.
  if (ring) p.push_back(p.front());
  auto band = [&](Vector2 q, Vector2 n) {
    uint32_t first = static_cast<uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
      float t = kTau * s / segments, c = std::cos(t), sn = std::sin(t);
      b.Add({q.x * c, q.y, q.x * sn}, glm::normalize(Vector3{n.x * c, n.y, n.x * sn}), {static_cast<float>(s) / segments, q.y});
    }
    return first;
  };
  for (size_t k = 0; k + 1 < p.size(); ++k) {
    if (p[k].x <= 0.f && p[k + 1].x <= 0.f) continue;  // along the axis: no surface
    // Each segment gets two bands of its own, so neighbours repeat the vertices where they meet.
    // That lets a crease carry two normals at one position.
    uint32_t r0 = band(p[k], normals[k].first), r1 = band(p[k + 1], normals[k].second);
    for (int s = 0; s < segments; ++s) b.QuadIdx(r0 + s, r0 + s + 1, r1 + s + 1, r1 + s);
  }
  if (!ring && p.front().x > 0.f) b.Disc(p.front().x, p.front().y, -1.f, segments);
  if (!ring && p.back().x > 0.f) b.Disc(p.back().x, p.back().y, 1.f, segments);
  return b.Done("lathe");
}

MeshPtr Extrude(const std::vector<Vector2>& outlineIn, float depth) {
  Builder b;
  std::vector<Vector2> p = Distinct(outlineIn, true);
  // An outline without area cannot be given a direction or triangulated, so the result is an empty
  // mesh.
  if (p.size() < 3 || std::fabs(SignedArea2(p)) < 1e-9f) return b.Done("extrude");
  if (SignedArea2(p) < 0.f) std::reverse(p.begin(), p.end());
  float hz = depth * 0.5f;
  // Both caps use the same triangulation; the normal along `side` makes Tri turn the triangles
  // over for one of them.
  for (float side : {-1.f, 1.f}) {
    uint32_t first = static_cast<uint32_t>(b.v.size());
    for (const Vector2& q : p) b.Add({q.x, q.y, side * hz}, {0.f, 0.f, side}, {q.x, q.y});
    for (const auto& t : Triangulate(p)) b.Tri(first + t[0], first + t[1], first + t[2]);
  }
  auto normals = SegmentNormals(p, true);
  for (size_t k = 0; k < p.size(); ++k) {
    const Vector2 &q0 = p[k], &q1 = p[(k + 1) % p.size()];
    Vector3 n0{normals[k].first, 0.f}, n1{normals[k].second, 0.f};
    // Walls do not share vertices with the caps or with each other, so the rim stays sharp and
    // SegmentNormals alone decides which corners look round.
    uint32_t a = b.Add({q0.x, q0.y, -hz}, n0, {0.f, 0.f}), c = b.Add({q1.x, q1.y, -hz}, n1, {1.f, 0.f});
    uint32_t d = b.Add({q1.x, q1.y, hz}, n1, {1.f, 1.f}), e = b.Add({q0.x, q0.y, hz}, n0, {0.f, 1.f});
    b.QuadIdx(a, c, d, e);
  }
  return b.Done("extrude");
}

MeshPtr Box(const Vector3& size) {
  Builder b;
  Vector3 h = size * 0.5f;
  const Vector3 normals[6] = {vec3::right, vec3::left, vec3::up, vec3::down, vec3::forward, vec3::back};
  for (const Vector3& n : normals) {
    // Any axis not parallel to n will do; t2 may then point either way, since Tri settles the
    // winding.
    Vector3 t1 = std::fabs(n.y) > 0.5f ? vec3::right : vec3::up;
    Vector3 t2 = glm::cross(n, t1);
    // The componentwise product keeps only the face's own axis: for size (2, 4, 6) and n = (1, 0,
    // 0) the centre is (1, 0, 0). Four vertices per face keep the edges hard.
    Vector3 c = n * h;
    Vector3 a1 = t1 * h, a2 = t2 * h;
    uint32_t i0 = b.Add(c - a1 - a2, n, {0.f, 0.f});
    uint32_t i1 = b.Add(c + a1 - a2, n, {1.f, 0.f});
    uint32_t i2 = b.Add(c + a1 + a2, n, {1.f, 1.f});
    uint32_t i3 = b.Add(c - a1 + a2, n, {0.f, 1.f});
    b.QuadIdx(i0, i1, i2, i3);
  }
  return b.Done("box");
}

MeshPtr RoundedBox(const Vector3& size, float radius, int segments) {
  Builder b;
  Vector3 h = size * 0.5f;
  float r = std::max(0.f, std::min(radius, std::min(h.x, std::min(h.y, h.z))));
  Vector3 inner = h - Vector3{r};
  segments = std::max(1, segments);
  // Per axis: the rounded band at each end in `segments` steps, one flat span between.
  auto coords = [&](float half, float in) {
    std::vector<float> c;
    // Cosine spacing crowds the samples towards the outer edge. With half = 0.5, in = 0.4 and 2
    // segments the values are -0.5, -0.471, -0.4, 0.4, 0.471, 0.5.
    for (int s = 0; s <= segments; ++s) c.push_back(-half + (half - in) * (1.f - std::cos(0.5f * mathf::PI * s / segments)));
    for (int s = segments; s >= 0; --s) c.push_back(half - (half - in) * (1.f - std::cos(0.5f * mathf::PI * s / segments)));
    return c;
  };
  const Vector3 normals[6] = {vec3::right, vec3::left, vec3::up, vec3::down, vec3::forward, vec3::back};
  for (const Vector3& n : normals) {
    int ax = std::fabs(n.x) > 0.5f ? 0 : (std::fabs(n.y) > 0.5f ? 1 : 2);
    int a1 = (ax + 1) % 3, a2 = (ax + 2) % 3;
    auto c1 = coords(h[a1], inner[a1]);
    auto c2 = coords(h[a2], inner[a2]);
    uint32_t base = static_cast<uint32_t>(b.v.size());
    for (size_t j = 0; j < c2.size(); ++j)
      for (size_t k = 0; k < c1.size(); ++k) {
        Vector3 p{0.f};
        p[ax] = n[ax] * h[ax];
        p[a1] = c1[k];
        p[a2] = c2[j];
        // The nearest point of the inner box is the centre of the rounding, and the offset from it
        // gives the normal. On the flat part only the face's axis differs, so the point stays put.
        // A border point such as (0.5, 0.5, 0) moves to about (0.471, 0.471, 0), the same from
        // both faces, so they meet without a gap.
        Vector3 cl = glm::clamp(p, -inner, inner);
        Vector3 d = p - cl;
        float len = glm::length(d);
        // With a radius of 0 the offset is zero, and the face normal gives a plain hard-edged box.
        Vector3 nn = len > 1e-6f ? d / len : n;
        Vector3 pos = len > 1e-6f ? cl + nn * r : p;
        b.Add(pos, nn, {static_cast<float>(k) / (c1.size() - 1), static_cast<float>(j) / (c2.size() - 1)});
      }
    uint32_t w = static_cast<uint32_t>(c1.size());
    for (uint32_t j = 0; j + 1 < c2.size(); ++j)
      for (uint32_t k = 0; k + 1 < w; ++k) {
        uint32_t i0 = base + j * w + k;
        b.QuadIdx(i0, i0 + 1, i0 + w + 1, i0 + w);
      }
  }
  return b.Done("rounded_box");
}

MeshPtr Cylinder(float radius, float height, int segments) {
  Builder b;
  float hh = height * 0.5f;
  Lathe(b, segments, 1, [&](float t) { return Vector2{radius, -hh + height * t}; });
  // The caps bring their own vertices, so the edge between side and cap stays sharp.
  b.Disc(radius, hh, 1.f, segments);
  b.Disc(radius, -hh, -1.f, segments);
  return b.Done("cylinder");
}

MeshPtr Cone(float radius, float height, int segments) {
  Builder b;
  float hh = height * 0.5f;
  // Stop just short of the tip so that the derivative there stays defined; the gap is sub-pixel.
  Lathe(b, segments, 4, [&](float t) { return Vector2{radius * (1.f - t * 0.999f), -hh + height * t * 0.999f}; });
  // Only the base is capped; the last ring, a thousandth of the radius wide, is left open.
  b.Disc(radius, -hh, -1.f, segments);
  return b.Done("cone");
}

MeshPtr Sphere(float radius, int segments, int rings) {
  Builder b;
  b.Surface(
      segments, rings,
      [&](float u, float t) {
        // phi runs from the bottom pole to the top one. The pole rows collapse to a point and Tri
        // drops half of each quad there: Sphere(0.5, 12, 8) has 192 grid triangles, loses 12 at
        // each pole and keeps 168.
        float phi = mathf::PI * mathf::Clamp01(t), a = kTau * u;
        return Vector3{radius * std::sin(phi) * std::cos(a), -radius * std::cos(phi), radius * std::sin(phi) * std::sin(a)};
      },
      [](const Vector3& p) { return p; });
  // Exact normals on a sphere (the derivative is undefined at the poles).
  for (auto& vx : b.v) vx.normal = glm::normalize(vx.position);
  return b.Done("sphere");
}

MeshPtr Capsule(float radius, float height, int segments, int rings) {
  Builder b;
  // The height includes both round ends. Radius 0.5 and height 2 leave a straight part from -0.5
  // to 0.5; a height of two radii or less gives a sphere.
  float half = std::max(0.f, height * 0.5f - radius);
  int n = rings * 2 + 1;
  b.Surface(
      segments, n,
      [&](float u, float t) {
        t = mathf::Clamp01(t);
        float a = kTau * u;
        // First half of the steps: bottom hemisphere; one step of cylinder; then the top one.
        float k = t * n;
        // With rings = 5 there are 11 steps: k from 0 to 5 is the bottom half, 5 to 6 the straight
        // part, 6 to 11 the top. The branches agree at 5 and 6, so the surface is continuous.
        // rings is a divisor and must be at least 1.
        float phi, y;
        if (k <= rings) {
          phi = 0.5f * mathf::PI * k / rings;
          y = -half - radius * std::cos(phi);
        } else if (k >= rings + 1) {
          phi = 0.5f * mathf::PI + 0.5f * mathf::PI * (k - rings - 1) / rings;
          y = half - radius * std::cos(phi);
        } else {
          phi = 0.5f * mathf::PI;
          y = -half + 2.f * half * (k - rings);
        }
        float rr = radius * std::sin(phi);
        return Vector3{rr * std::cos(a), y, rr * std::sin(a)};
      },
      [&](const Vector3& p) { return Vector3{p.x, p.y > half ? p.y - half : (p.y < -half ? p.y + half : 0.f), p.z}; });
  for (auto& vx : b.v) {
    // The nearest point on the core segment is the centre of curvature, so the offset is the exact
    // normal on the ends and on the straight part alike.
    Vector3 c{0.f, mathf::Clamp(vx.position.y, -half, half), 0.f};
    Vector3 d = vx.position - c;
    if (glm::length(d) > 1e-6f) vx.normal = glm::normalize(d);
  }
  return b.Done("capsule");
}

MeshPtr Torus(float majorRadius, float minorRadius, int segments, int sides) {
  Builder b;
  b.Surface(
      segments, sides,
      [&](float u, float t) {
        float a = kTau * u, c = kTau * t;
        float rr = majorRadius + minorRadius * std::cos(c);
        return Vector3{rr * std::cos(a), minorRadius * std::sin(c), rr * std::sin(a)};
      },
      [&](const Vector3& p) {
        Vector3 r = Radial(p);
        // Outward is measured from the circle in the middle of the tube, not from the axis. With
        // radii 0.5 and 0.15, the inner point (0.35, 0, 0) gives (-0.15, 0, 0), into the hole; a
        // radial direction would turn that normal into the tube.
        Vector3 ring = glm::length(r) > 1e-6f ? glm::normalize(r) * majorRadius : Vector3{0.f};
        return p - ring;
      });
  return b.Done("torus");
}

MeshPtr Plane(const Vector2& size, int subdivisions) {
  Builder b;
  int n = std::max(1, subdivisions);
  for (int j = 0; j <= n; ++j)
    for (int k = 0; k <= n; ++k) {
      float u = static_cast<float>(k) / n, w = static_cast<float>(j) / n;
      b.Add({(u - 0.5f) * size.x, 0.f, (w - 0.5f) * size.y}, vec3::up, {u, w});
    }
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k) {
      // Rows are n + 1 long: with n = 2, cell j = 1, k = 0 has the corners 3, 4, 7, 6.
      uint32_t i0 = j * (n + 1) + k;
      b.QuadIdx(i0, i0 + 1, i0 + n + 2, i0 + n + 1);
    }
  MeshPtr m = b.Done("plane");
  // The promise holds because the grid covers its whole rectangle and the bounds are flat in y.
  m->SetFillsBounds(true);
  return m;
}

MeshPtr Quad(const Vector2& size) {
  Builder b;
  Vector2 h = size * 0.5f;
  // v is 1 along the bottom edge and 0 along the top, so it grows downwards, unlike on the faces
  // made by Box's grid.
  uint32_t i0 = b.Add({-h.x, -h.y, 0.f}, vec3::back, {0.f, 1.f});
  uint32_t i1 = b.Add({h.x, -h.y, 0.f}, vec3::back, {1.f, 1.f});
  uint32_t i2 = b.Add({h.x, h.y, 0.f}, vec3::back, {1.f, 0.f});
  uint32_t i3 = b.Add({-h.x, h.y, 0.f}, vec3::back, {0.f, 0.f});
  b.QuadIdx(i0, i1, i2, i3);
  MeshPtr m = b.Done("quad");
  m->SetFillsBounds(true);
  return m;
}

MeshPtr Screw(const ScrewShape& s) {
  Builder b;
  const int seg = std::max(8, s.segments);
  const float hr = s.headRadius, hh = s.headHeight;
  // Head: flat underside, short side wall, then a dome cut by a cross slot.
  b.Disc(hr, 0.f, -1.f, seg);
  Lathe(b, seg, 2, [&](float t) { return Vector2{hr, hh * 0.4f * t}; });
  const float slotW = hr * 0.12f, slotDepth = hh * 0.35f;
  // An elliptic dome: the full head height at the centre, falling to 0.4 of it at the rim, where
  // the side wall ends.
  auto domeY = [&](float r) { return hh * 0.4f + hh * 0.6f * std::sqrt(std::max(0.f, 1.f - (r * r) / (hr * hr))); };
  b.Surface(
      seg * 2, 16,
      [&](float u, float t) {
        float a = kTau * u, r = hr * (1.f - mathf::Clamp01(t));
        float x = r * std::cos(a), z = r * std::sin(a);
        float y = domeY(r);
        // slotW is half the slot's width, as x and z are tested on both sides of 0. Stopping at
        // 0.8 of the radius leaves the rim whole. There the dome is 0.76 of the head height, so
        // the slot floor, at 0.41, still lies above the side wall.
        if ((std::fabs(x) < slotW || std::fabs(z) < slotW) && r < hr * 0.8f) y -= slotDepth;
        return Vector3{x, y, z};
      },
      [](const Vector3&) { return vec3::up; });
  // Threaded shaft: a helical ridge of one pitch per turn, tapering to a point at the tip.
  const float len = s.length, tip = std::min(len * 0.3f, s.shaftRadius * 2.5f);
  // Eight rows per pitch give the ridge enough samples to show; fewer would flatten the thread.
  const int steps = std::max(8, static_cast<int>(len / s.threadPitch * 8.f));
  b.Surface(
      seg, steps,
      [&](float u, float t) {
        t = mathf::Clamp01(t);
        float y = -len * t;
        float a = kTau * u;
        // Adding u makes the ridge climb one pitch per turn, and dropping the whole part makes u =
        // 0 and u = 1 meet. A quarter pitch down at u = 0.5 the phase is 0.75 and the ridge 0.5.
        float phase = -y / s.threadPitch + u;
        phase -= std::floor(phase);
        float ridge = 1.f - std::fabs(phase * 2.f - 1.f);  // triangle wave 0..1..0
        // Falls from 1 at the start of the tip to 0 at the end: with length 10 and tip 3, a depth
        // of 8.5 gives 0.5.
        float taper = -y > len - tip ? (len + y) / tip : 1.f;
        float r = (s.shaftRadius + s.threadDepth * ridge) * std::max(0.f, taper);
        if (-y < s.threadPitch * 0.5f) r = s.shaftRadius;  // plain neck under the head
        return Vector3{r * std::cos(a), y, r * std::sin(a)};
      },
      [](const Vector3& p) { return glm::length(Radial(p)) > 1e-6f ? Radial(p) : vec3::down; });
  return b.Done("screw");
}

MeshPtr ByName(std::string_view name) {
  // The transparent comparison finds a string_view without building a string. Callers share the
  // stored mesh, so a change made through one pointer shows for all of them.
  static std::map<std::string, MeshPtr, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  MeshPtr m;
  // Shared content meshes are small on screen: moderate tessellation keeps many of them cheap.
  if (name == "box") m = Box();
  else if (name == "rounded_box") m = RoundedBox(vec3::one, 0.1f, 2);
  else if (name == "cylinder") m = Cylinder(0.5f, 1.f, 20);
  else if (name == "cone") m = Cone(0.5f, 1.f, 20);
  else if (name == "sphere") m = Sphere(0.5f, 20, 12);
  else if (name == "capsule") m = Capsule(0.5f, 2.f, 20, 5);
  else if (name == "torus") m = Torus(0.5f, 0.15f, 24, 10);
  else if (name == "plane") m = Plane();
  else if (name == "quad") m = Quad();
  else if (name == "screw") m = Screw();
  else if (name == "wedge") m = Wedge();
  // Coarser versions for when they are small on screen (under about 30 pixels across): the
  // outline of a 12-sided sphere is then within a pixel of the round one.
  MeshPtr coarse;
  // Each name here must also be in the chain above, because the line that attaches the coarse mesh
  // uses m without a test.
  if (name == "rounded_box") coarse = RoundedBox(vec3::one, 0.1f, 1);
  else if (name == "cylinder") coarse = Cylinder(0.5f, 1.f, 12);
  else if (name == "cone") coarse = Cone(0.5f, 1.f, 12);
  else if (name == "sphere") coarse = Sphere(0.5f, 12, 8);
  else if (name == "capsule") coarse = Capsule(0.5f, 2.f, 12, 3);
  else if (name == "torus") coarse = Torus(0.5f, 0.15f, 16, 6);
  else if (name == "screw") coarse = Screw(ScrewShape{.segments = 12});
  if (coarse) m->SetLowDetail(coarse);
  // An unknown name is not stored and returns null.
  if (m) cache.emplace(std::string(name), m);
  return m;
}

}  // namespace engine::primitives
