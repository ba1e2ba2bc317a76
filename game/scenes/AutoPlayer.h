#pragma once
// AutoPlayer: the bot behind --autoplay N. It plays level attempts as a player would, through the
// pointer and the buttons on screen: Start on the home screen, one hold per armed screw to a band
// drawn from the seeded generator, then the decline button of the win or lose screen. An attempt
// counts when the next home screen shows. After N it prints one summary line on stdout and quits;
// when nothing moves on for 60 s of game time it prints one error line and quits with exit code 1.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

  /// A balance run (--bot-skill): the shares of Bad, Good and Perfect releases of a player, who
  /// also buys the cheapest upgrade it can afford and every chapter it reaches, takes or declines
  /// the win screen's video at random, and leaves the app for a while now and then. It writes one
  /// row per attempt to `csvPath` and prints a progression table at the end.
  struct Balance {
    bool on = false;
    double bad = 0.2, good = 0.5, perfect = 0.3;
    std::string csvPath = "balance.csv";
    std::string chartPath;  // --balance-chart: money and level against attempts, drawn by PLplot
  };
  /// One attempt of a balance run.
  struct Row {
    int attempt = 0, level = 0;
    long long money = 0;
    int capacity = 0, quality = 0, marketing = 0;
    long long earned = 0;
    int outcome = 0;  // 1 won, -1 lost
    double minutes = 0.0;
  };
  static void SetBalance(const Balance& balance);
  static const Balance& balance();
  /// Parses "B,G,P" (three shares from 0 to 1 adding up to 1); false with the reason.
  static bool ParseSkill(const std::string& text, Balance& out, std::string& error);
  const std::vector<Row>& rows() const { return _rows; }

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
  /// Balance runs: the button of the cheapest affordable purchase on the home screen, if any.
  std::string_view Purchase(GamePlayMananager* flow) const;
  /// The money kept back for the next chapter (from the last level of a chapter on).
  int64_t KeptBack(GamePlayMananager* flow) const;
  /// The id of the cheapest affordable Common tool for sale, or -1.
  int WantedTool(GamePlayMananager* flow) const;
  void RecordAttempt(GamePlayMananager* flow);
  void MaybeLeaveTheApp();
  void WriteBalance() const;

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

  // Balance runs.
  std::vector<Row> _rows;
  long long _moneyAtStart = 0;
  int _videoChoice = 0;
  bool _unlockTried = false;
  bool _toolTried = false;
  bool _toolsVisited = false;  // per win screen: 1 take the video, -1 decline, 0 not drawn yet
  double _minutesAway = 0.0;

  int _attempts = 0;
  int _wins = 0;
  int _losses = 0;
  bool _finished = false;
};

}  // namespace game
