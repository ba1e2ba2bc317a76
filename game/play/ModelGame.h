#pragma once
// The level's 3D model and its stages. Stub: only what the flow controller calls, with empty bodies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/play/ModelGameDTO.h"

namespace game {

class ToolDrillControl;

class ModelGame : public engine::Component {
 public:
  std::vector<ModelGameDTO> _objectGameStates;
  engine::Color _planeColor = engine::Color::white();
  engine::Color _skyColor = engine::Color::white();
  int _curentState = 0;

  const std::vector<ModelGameDTO>& ObjectGameStates() const { return _objectGameStates; }
  engine::Color PlaneColor() const { return _planeColor; }
  void SetPlaneColor(engine::Color c) { _planeColor = c; }
  engine::Color SkyColor() const { return _skyColor; }
  void SetSkyColor(engine::Color c) { _skyColor = c; }
  int CurrentState() const { return _curentState; }

  void Init() {}
  void SetUp(ToolDrillControl* toolDrillControl, int idToolDrill) {}
  void FallDown() {}
  void MoveCamSpecialPanelShow() {}
  void ShowFullObject() {}
};

}  // namespace game
