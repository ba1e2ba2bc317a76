/*
 * A small state machine, polled by the owning panel, that calls the hold and run steps only on a
 * change of state.
 */
#include "game/ui/CoveredCountdown.h"

#include "game/ui/UIManager.h"

namespace game {

bool CoveredCountdown::Covered() { return UIManager::I()->IsPanelOn(TypePanelUI::PanelRating); }

// Holds even when nothing covers the panel, so a reopened panel starts its countdown afresh.
void CoveredCountdown::Open() {
  _hold();
  _state = State::Held;
  Update();
}

void CoveredCountdown::Update() {
  if (_state == State::Closed) return;
  bool covered = Covered();
  if (_state == State::Running && covered) {
    _hold();
    _state = State::Held;
  } else if (_state == State::Held && !covered) {
    _state = State::Running;
    _run();
  }
}

}  // namespace game
