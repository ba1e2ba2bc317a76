#include "game/ui/AnimText.h"

namespace game {

void AnimText::Start() { StartCoroutine(IEAnim()); }

engine::Routine AnimText::IEAnim() {
  // Nothing to cycle through: indexing an empty list would read past it.
  if (_contents.empty()) co_return;
  size_t index = 0;
  for (;;) {
    if (auto* label = _tmp.Get()) label->SetText(_contents[index]);
    index = (index + 1) % _contents.size();
    co_await engine::WaitForSeconds(_time);
  }
}

}  // namespace game
