#pragma once
// The text form of a vector as the authoring aids store it: "(x.x, y.y, z.z)".
#include <cstdio>
#include <string>

#include "engine/core/Math.h"

namespace game {

inline std::string VectorText(const engine::Vector3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

}  // namespace game
