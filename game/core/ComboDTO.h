#pragma once
// Combo bands: the fractions of a screw's drive that judge a release.

namespace game {

struct ComboDTO {
  float percentBad = 0.5f;
  float percentGood = 0.2f;
  float percentPerfect = 0.1f;

  ComboDTO() = default;
  ComboDTO(const ComboDTO& comboDTO) = default;
  ComboDTO& operator=(const ComboDTO&) = default;
};

}  // namespace game
