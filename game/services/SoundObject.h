#pragma once
// One entry of the sound catalogue.
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/core/Enums.h"

namespace game {

struct SoundObject {
  std::string name;
  CategorySound type = CategorySound::Fx_Click;
  engine::AudioClipPtr audioClip;
  bool loop = false;
  float volumeScale = 1.f;
};

}  // namespace game
