#pragma once
// Developer overlay: the live frame statistics of the last second (frame rate, median and
// 99th-percentile frame time, main-thread CPU) and the phase, toggled with F3.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace engine::ui {

class StatsOverlay : public Component {
 public:
  Ref<GameObject> _panel;
  Ref<Label> _text;

  void Update() override;
  void Refresh();

 private:
  float _sinceRefresh = 0.f;
};

}  // namespace engine::ui
