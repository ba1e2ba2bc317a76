#pragma once
// A panel's countdown (a ring that drains, a way out that grows in late) that waits while the
// rating prompt covers the panel: a win can open the prompt over it, and the player cannot act on
// what is under the prompt. Held at its start while the prompt is up, run from the first frame it
// is gone.
#include <functional>
#include <utility>

namespace game {

class CoveredCountdown {
 public:
  using Step = std::function<void()>;

  /// `hold` puts the countdown back to its start (ring full, way out hidden) and stops it;
  /// `run` starts it from there.
  CoveredCountdown(Step hold, Step run) : _hold(std::move(hold)), _run(std::move(run)) {}
  // The steps point into the panel that owns this.
  CoveredCountdown(const CoveredCountdown&) = delete;
  CoveredCountdown& operator=(const CoveredCountdown&) = delete;

  /// From the panel's opening: held, then run at once unless the prompt is up.
  void Open();
  /// From the panel's Update: held again if the prompt came up, run once it is gone.
  void Update();
  bool running() const { return _state == State::Running; }

 private:
  enum class State { Closed, Held, Running };
  static bool Covered();

  Step _hold;
  Step _run;
  State _state = State::Closed;
};

}  // namespace game
