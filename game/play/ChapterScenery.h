#pragma once
// ChapterScenery: the look of the chapter being played around the product. It paints the camera's
// backdrop (a gradient built on the product's sky colour with the chapter's tint and haze) and
// shows the chapter's distant islands, built the first time that chapter is played.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/play/WorldContent.h"

namespace engine {
class GameObject;
}

namespace game {

class ChapterScenery : public engine::Component {
 public:
  engine::Ref<engine::Camera> _camera;

  /// The backdrop of a product whose sky is `sky`, in the chapter's look.
  static engine::Camera::Backdrop BackdropOf(const ChapterLookDef& look, const engine::Color& sky);
  /// The chapter's islands under `parent` (one inactive-free tree; meshes and materials shared).
  static engine::GameObject* BuildIslands(const ChapterLookDef& look, engine::Transform* parent);

  /// The chapter whose look is shown, -1 before the first frame.
  int ShownChapter() const { return _shown; }

  void LateUpdate() override;

 private:
  void Show(int chapter);
  std::vector<engine::Ref<engine::GameObject>> _roots;
  int _shown = -1;
};

}  // namespace game
