#pragma once
// Persistent overlay: the curtain that covers scene swaps (fade out, load, fade in) and replays,
// the consent overlay and the notice that progress is not being saved. It must outlive a swap, since its routine runs across it.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"
#include "game/ui/IActive.h"

namespace game {

class UIAllGame : public Singleton<UIAllGame> {
 public:
  engine::Ref<engine::GameObject> _gdprConsent;
  engine::Ref<engine::ui::Image> _bg;
  /// A small line shown while the progress cannot be written (full disk, read-only folder).
  engine::Ref<engine::GameObject> _saveNotice;

  void Awake() override;
  void Update() override;

  /// Covers the screen, loads scene `id` behind the curtain, uncovers, then calls back.
  void LoadScene(int id, float delay, Action callBack);
  /// Fades out; at full cover runs callBack1 and fades in; then runs callBack2.
  void DoFade(Action callBack1, Action callBack2);
  engine::Routine IELoadScenne(int id, float delay, Action callBack);

  void ShowGDPRConsent();
  void ClickAcceptGDPR();

  engine::Color ColorBG() const { return _colorBG; }

 private:
  void SetCurtain(bool on);
  engine::Color _colorBG = engine::Color::clear();
};

}  // namespace game
