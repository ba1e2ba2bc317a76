#pragma once
// AutoPlayer: the bot behind --autoplay N. It plays level attempts as a player would, through the
// pointer and the buttons on screen: Start on the home screen, one hold per armed screw to a band
// drawn from the seeded generator, then the decline button of the win or lose screen. An attempt
// counts when the next home screen shows. After N it prints one summary line on stdout and quits;
// when nothing moves on for 60 s of game time it prints one error line and quits with exit code 1.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/Enums.h"

namespace game {

class GamePlayMananager;
class Screw;

class AutoPlayer : public engine::Component {
 public:
  enum class Band { Bad, Good, Perfect, Over };

  static constexpr double kStuckSeconds = 60.0;
  /// How long a button must have been on screen and uncovered before the bot taps it.
  static constexpr double kReactionSeconds = 0.5;

  /// Puts a bot for `attempts` level attempts into the persistent scene. The app installs it after
  /// the scenes are registered, and never together with a script (both would drive the input).
  static void Install(int attempts);

  /// Attempts to play before quitting.
  int _attemptsWanted = 0;

  int attempts() const { return _attempts; }
  int wins() const { return _wins; }
  int losses() const { return _losses; }
  bool finished() const { return _finished; }
  /// "autoplay attempts=3 wins=2 losses=1 LEVEL=2 MONEY=450 frames=2710"
  std::string SummaryLine() const;

  /// The seeded mix: mostly Perfect, some Good, some Bad, rarely over-driven.
  static Band DrawBand();
  /// The band the hold aims at (the drive holds Good for a Perfect it has not got); None for Over,
  /// which is held on until the screw is lost.
  static TypeCombo TargetBand(Band band);

  void Update() override;

 private:
  enum class Phase { Idle, TapUp, Holding, Released };

  void Progress() { _sinceProgress = 0.0; }
  void TrackAttempt(GamePlayMananager* flow);
  bool TryTap(GamePlayMananager* flow);
  void BeginHold(Screw* screw);
  void UpdateHold(GamePlayMananager* flow);
  void Finish();
  void FailStuck(GamePlayMananager* flow);

  Phase _phase = Phase::Idle;
  double _sinceProgress = 0.0;

  // The button being watched before a tap: it must stay the same for the reaction time.
  engine::Ref<engine::ui::Button> _watched;
  double _watchedFor = 0.0;
  double _tapCooldown = 0.0;

  // The attempt under way, from the first Playing frame to the next home screen.
  engine::Ref<GamePlayMananager> _attemptFlow;
  bool _inAttempt = false;
  int _outcome = 0;  // 1 won, -1 lost, 0 not yet

  // The hold of the current screw.
  engine::Ref<Screw> _screw;
  Band _band = Band::Perfect;
  int64_t _pressFrame = 0;
  double _driven = 0.0;  // seconds driven, for an Over hold
  int _drivenFrames = 0;
  int _heldFrames = 0;
  double _holdLimit = 0.0;
  double _releasedFor = 0.0;

  int _attempts = 0;
  int _wins = 0;
  int _losses = 0;
  bool _finished = false;
};

}  // namespace game
