#pragma once
// ToolDrill: the equipped drill rig. It exposes the pieces a screw moves and spins, fades the drill
// sound in and out, and re-orients itself for each screw according to its kind.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

struct ModelGameDTO;

class ToolDrill : public engine::Component {
 public:
  engine::Ref<engine::Transform> _root;
  engine::Ref<engine::Transform> _objectMove;
  engine::Ref<engine::Transform> _objectRotate;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Vector3 _dirRotate{0.f, 1.f, 0.f};
  engine::Vector3 _offsetObjectMove{0.f};

  engine::Transform* ObjectMove() const { return _objectMove.Get(); }
  engine::Transform* ObjectRotate() const { return _objectRotate.Get(); }
  engine::Transform* Root() const { return _root.Get(); }
  engine::Vector3 DirRotate() const { return _dirRotate; }
  engine::Vector3 OffsetObjectMove() const { return _offsetObjectMove; }
  engine::AudioSource* AudioSource() const { return _audioSource.Get(); }
  void SetAudioSource(engine::AudioSource* s) { _audioSource = s; }

  /// Called by the holder after equipping; no kind needs it.
  virtual void SetUp() {}
  virtual void PrepareDoDrill(const ModelGameDTO& dTO) {}

  /// Fades the drill sound in, unless sound effects are off ("Data_SF" not 0).
  void PlaySound();
  /// Fades it out and stops it; never gated.
  void StopSound();
};

}  // namespace game
