#pragma once
// The border that runs round a button whose offer ends: full at once, then drained over 5 s.
#include "engine/ui/Image.h"

namespace game {

void StartCountdownBorder(engine::ui::Image* border);

}  // namespace game
