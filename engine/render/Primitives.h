#pragma once
// Primitive meshes built at run time, centred on the origin unless noted. Y is the axis of the
// round shapes. Named ones are cached, so content can share them by name.
#include <string_view>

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

/// Cached unit-sized primitive by name: "box", "rounded_box", "cylinder", "cone", "sphere",
/// "capsule", "torus", "plane", "quad", "screw"; null for an unknown name.
MeshPtr ByName(std::string_view name);

}  // namespace engine::primitives
