#pragma once
// SceneryPose: the pose of the scenery's animators (the clouds' CloudMoving and CloudScale, the
// decorations' AutoRotate) written when it is read. A headless run draws nothing, so there each
// animator only advances its clock (or counts its turns) every frame and leaves its pose pending;
// whatever reads the pose settles it first (the snapshot, a follower), from the same clock and
// with the same arithmetic (a spin replays its turns one by one), so the values are the ones an
// eager write would have left. A pose a follower reads is written every frame from then on. With a
// window every frame is drawn and every pose is written every frame.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {

class SceneryPose {
 public:
  /// An animator whose pose can wait: `settle` writes it from the animator's present clock, and
  /// with `everyFrame` the animator writes it every frame from then on.
  using Settle = void (*)(engine::Component*, bool everyFrame);

  /// True when poses wait to be read (headless, unless set otherwise).
  static bool Deferred();
  /// Forces deferral on or off; nullopt goes back to following the run (headless or not).
  static void SetDeferred(std::optional<bool> deferred);

  /// Notes `c` as pending (once); `c` calls Forget from its destructor.
  static void Defer(engine::Component* c, Settle settle);
  static void Forget(const engine::Component* c);
  /// Writes every pending pose.
  static void SettleAll();
  /// Writes the pending poses of `t` and of its parents (what its world pose depends on); with
  /// `everyFrame` (a reader that reads every frame) their animators write them every frame on.
  static void SettleFor(const engine::Transform* t, bool everyFrame = false);
  /// An animator's write after its clock moved: now, or left pending until read. The animator has
  /// `posePending_`, `everyFrame_` and `WritePose()`, and names SceneryPose its friend.
  template <class Animator>
  static void WriteOrDefer(Animator* a) {
    if (a->posePending_) return;  // written when read, from the animator's clock
    if (a->everyFrame_ || !Deferred()) {
      a->WritePose();
      return;
    }
    a->posePending_ = true;
    Defer(a, [](engine::Component* c, bool everyFrame) {
      auto* self = static_cast<Animator*>(c);
      self->everyFrame_ = self->everyFrame_ || everyFrame;
      self->WritePose();
    });
  }
  /// Counts the poses left pending: while it stands still, no new pose waits anywhere.
  static uint64_t deferrals() { return deferrals_; }

 private:
  struct Pending {
    engine::Component* component;
    const engine::Transform* transform;
    Settle settle;
  };
  static std::vector<Pending>& pending();
  inline static std::optional<bool> deferred_;
  inline static uint64_t deferrals_ = 0;
};

}  // namespace game
