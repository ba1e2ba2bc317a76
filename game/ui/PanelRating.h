#pragma once
// Rate-the-game prompt: a row of stars; any number of stars leads to the rate button, which opens
// the store page and stops the prompt for good. Closing brings it back on a later win.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/PanelBase.h"

namespace game {

class PanelRating : public PanelBase {
 public:
  static constexpr const char* kKeyRated = "ShowRateVintora";

  /// The filled image of each star, in star order.
  std::vector<engine::Ref<engine::GameObject>> _starFills;
  engine::Ref<engine::GameObject> _btnNotNow;
  engine::Ref<engine::GameObject> _btnRate;
  engine::Ref<engine::GameObject> _btnLater;

  void ActiveMe(Action callBack) override;
  /// `id`: the star's index from 0.
  void ClickStar(int id);
  void ClickClose();
  void ClickRate();
};

}  // namespace game
