#pragma once
// The local ad network's video, as the window shows it: a full-screen sponsored-video card over
// everything, a ring that empties as the video runs, the seconds left, and a close button (closing
// before the end earns nothing). It follows the network's state every frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

class LocalAdNetwork;

class SponsoredVideoOverlay : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::ui::Image> _ring;
  engine::Ref<engine::ui::Label> _seconds;

  void Update() override;
  void ClickClose();

 private:
  static LocalAdNetwork* Network();
};

}  // namespace game
