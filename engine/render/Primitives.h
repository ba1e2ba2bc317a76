#pragma once
// Primitive meshes built at run time, centred on the origin unless noted. Y is the axis of the
// round shapes. Named ones are cached, so content can share them by name.
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::primitives {

MeshPtr Box(const Vector3& size = vec3::one);
/// A box whose edges are rounded with `radius` (clamped to half the smallest side).
MeshPtr RoundedBox(const Vector3& size = vec3::one, float radius = 0.1f, int segments = 4);
MeshPtr Cylinder(float radius = 0.5f, float height = 1.f, int segments = 24);
/// Base at y = -height/2, tip at +height/2.
MeshPtr Cone(float radius = 0.5f, float height = 1.f, int segments = 24);
MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// Total height includes the two caps.
MeshPtr Capsule(float radius = 0.5f, float height = 2.f, int segments = 24, int rings = 8);
/// Ring around Y.
MeshPtr Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 32, int sides = 12);
/// Flat on XZ facing +Y, `subdivisions` cells a side.
MeshPtr Plane(const Vector2& size = {10.f, 10.f}, int subdivisions = 1);
/// Flat on XY facing -Z (towards a camera looking along +Z).
MeshPtr Quad(const Vector2& size = {1.f, 1.f});

struct ScrewShape {
  float headRadius = 0.5f;
  float headHeight = 0.25f;
  float shaftRadius = 0.22f;
  float length = 1.5f;      // shaft below the head, tip included
  float threadDepth = 0.06f;
  float threadPitch = 0.18f;
  int segments = 24;
};
/// A screw along Y: a domed head with a cross slot on top at y = 0 .. headHeight, and a threaded
/// shaft with a pointed tip going down to y = -length. The helical ridges show when it spins.
MeshPtr Screw(const ScrewShape& shape = {});

/// A box whose twelve edges are cut flat by `bevel` (clamped to half the smallest side): 26 flat
/// facets, so the cut edges catch the light like a machined or sawn piece.
MeshPtr BevelBox(const Vector3& size = vec3::one, float bevel = 0.1f);
/// A ramp: a prism whose cross-section in the YZ plane is the right triangle with its tall side at
/// -Z (the back) and its slope falling to +Z; it fills the box `size` centred on the origin.
MeshPtr Wedge(const Vector3& size = vec3::one);
/// A profile of (radius, y) points turned about Y. The points run from one end to the other in
/// either direction; an end with a radius above 0 is closed by a flat disc, so any profile gives a
/// closed solid. A profile that ends on its first point is the cross-section of a ring (a rim, a
/// tyre, a pipe) and gets no discs. Neighbouring segments that bend by less than about 35 degrees share a normal
/// (smooth), sharper bends keep a crease.
MeshPtr Lathe(const std::vector<Vector2>& profile, int segments = 24);
/// A simple polygon of (x, y) points in the XY plane (either winding, convex or not) pushed
/// along Z from -depth/2 to +depth/2, with both faces capped. Sides bend smoothly as in Lathe.
MeshPtr Extrude(const std::vector<Vector2>& outline, float depth = 1.f);
/// Twice the signed area of a polygon (positive when counter-clockwise); 0 for fewer than 3 points.
float SignedArea2(const std::vector<Vector2>& polygon);

/// Cached unit-sized primitive by name: "box", "rounded_box", "cylinder", "cone", "sphere",
/// "capsule", "torus", "plane", "quad", "screw", "wedge"; null for an unknown name (the shapes
/// with their own parameters, "bevel_box", "lathe" and "extrude", are built by their functions).
MeshPtr ByName(std::string_view name);

}  // namespace engine::primitives
