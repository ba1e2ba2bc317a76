#pragma once
// ChapterScenery: the look of the chapter being played around the product. It paints the camera's
// backdrop (a gradient built on the product's sky colour with the chapter's tint and haze) and
// shows the chapter's distant islands, built the first time that chapter is played.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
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
  /// The chapter's islands under `parent` (meshes shared; one material per paint).
  static engine::GameObject* BuildIslands(const ChapterLookDef& look, engine::Transform* parent);

  /// The chapter whose look is shown, -1 before the first frame.
  int ShownChapter() const { return _shown; }

  void LateUpdate() override;

 private:
  void Show(int chapter);
  void Light(const engine::Color& sky);
  std::vector<engine::Ref<engine::GameObject>> _roots;
  // The shown islands' paints with their colours as authored; under a night sky they are dimmed.
  std::vector<std::pair<engine::MaterialPtr, engine::Color>> _paints;
  engine::Color _litFor{-1.f, -1.f, -1.f, -1.f};
  int _shown = -1;
};

}  // namespace game
