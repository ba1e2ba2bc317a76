/*
 * Parses vector text, shortens money amounts for display and tests touches against the interface.
 * Vector parsing splits on commas and hands the pieces to a strict float reader, while money text
 * is scaled, rounded and then printed through the shortest-digits formatter.
 */
#include "game/core/UtilGame.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"

namespace game {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

float ParseFloat(std::string_view piece, std::string_view whole) {
  std::string_view t = Trim(piece);
  // from_chars accepts a leading minus but no plus, so the plus is dropped first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  float v = 0.f;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The end check rejects trailing characters, so "1.5x" throws instead of reading as 1.5; the
  // message quotes the whole input.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size())
    throw std::invalid_argument("not a vector: \"" + std::string(whole) + "\"");
  return v;
}

}  // namespace

engine::Vector3 UtilGame::StringToVector3(std::string_view sVector) {
  std::string_view s = sVector;
  // Parentheses are removed only as a pair; a lone one stays in its piece and makes the float
  // parse throw.
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t comma = s.find(',', start);
    pieces.push_back(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Pieces after the third are ignored.
  if (pieces.size() < 3) throw std::invalid_argument("not a vector: \"" + std::string(sVector) + "\"");
  return {ParseFloat(pieces[0], sVector), ParseFloat(pieces[1], sVector), ParseFloat(pieces[2], sVector)};
}

std::string UtilGame::ShortestText(double value) {
  // Fixed notation can need over 300 characters for very large or very small doubles, hence the
  // size.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return std::to_string(value);
  return std::string(buf, end);
}

std::string UtilGame::FormatMoneyUnit(int64_t value) {
  // Negative amounts also leave here, unshortened.
  if (value <= 999) return std::to_string(value);
  float divisor;
  const char* suffix;
  if (value <= 999999) {
    divisor = 1000.f;
    suffix = "K";
  } else if (value <= 999999999) {
    divisor = 1000000.f;
    suffix = "M";
  } else {
    divisor = 1000000000.f;
    suffix = "B";
  }
  // Each step is fixed to the bit: float quotient, widened, halves to the even hundredth.
  float quotient = static_cast<float>(value) / divisor;
  double widened = static_cast<double>(quotient);
  // 1234567 gives 1.234567, then 123.4567, 123 and 1.23, shown as "1.23M"; 1500 shows as "1.5K"
  // without padding zeros.
  double rounded = std::nearbyint(widened * 100.0) / 100.0;
  return ShortestText(rounded) + suffix;
}

}  // namespace game

namespace game {

bool UtilGame::CheckTouchUI() {
  int count = engine::Input::touchCount();
  // The interface test takes the touch's finger id, not its index in this loop.
  for (int i = 0; i < count; ++i)
    if (engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(i).fingerId)) return true;
  return false;
}

}  // namespace game
