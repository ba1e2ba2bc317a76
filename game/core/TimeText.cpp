/*
 * Turns clock time into the saved text and such text back into seconds, passing a failed parse on
 * as an empty optional.
 */
#include "game/core/TimeText.h"

#include "engine/platform/Clock.h"

namespace game {

std::string TimeText::Now() { return engine::Clock::Now().ToString(); }

std::optional<double> TimeText::Parse(const std::string& text) {
  auto t = engine::DateTime::Parse(text);
  if (!t) return std::nullopt;
  // 2,500,000 ticks become 2.5.
  return static_cast<double>(t->ticks()) / 1e6;
}

std::optional<double> TimeText::SecondsSince(const std::string& text) {
  auto t = engine::DateTime::Parse(text);
  if (!t) return std::nullopt;
  return (engine::Clock::Now() - *t).TotalSeconds();
}

}  // namespace game
