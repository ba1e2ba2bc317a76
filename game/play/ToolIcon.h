#pragma once
// ToolIcon: a picture of a drill rig for the tool collection and the reward panels, drawn once
// into a texture. Needs a GL context: without one there is no picture (null).
#include <string>

#include "engine/render/Sprite.h"

namespace game {

class ToolIcon {
 public:
  /// The icon of the tool rig template with that name (cached); null without a GL context or for
  /// an unknown name.
  static engine::SpritePtr Get(const std::string& rigName);
};

}  // namespace game
