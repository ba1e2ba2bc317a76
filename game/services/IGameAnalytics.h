#pragma once
// The game-analytics service: progression events (Start, Complete, Fail) with up to three
// progression names and a score, and design events whose id is parts joined by colons.
#include <optional>
#include <string>

namespace game {

enum class ProgressionStatus { Start, Complete, Fail };

class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;
  virtual void Initialize() = 0;
  /// `p3` empty: two progression names.
  virtual void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                                   const std::string& p3, std::optional<int> score) = 0;
  virtual void AddDesignEvent(const std::string& eventId, std::optional<float> value) = 0;
};

}  // namespace game
