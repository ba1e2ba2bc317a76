#pragma once
// Local reminders of the money the idle factory earns while the player is away. Every departure
// replaces the pending reminders with a fresh set of four:
//   - the first at 19:00 on the day after leaving (19 to 43 hours later), and
//   - three follow-ups 24, 72 and 144 hours after the first one (one, three and six days after
//     it: the offsets are counted from the first reminder, they do not add up),
// each announcing what the factory has earned by its own fire time at the rate of leaving.
#include <string>

#include "engine/platform/Clock.h"
#include "game/core/Singleton.h"

namespace game {

class NotificationManager : public Singleton<NotificationManager> {
 public:
  static constexpr const char* kChannelId = "channel_id";
  /// Hours after the first reminder.
  static constexpr double kFollowUpHours[3] = {24.0, 72.0, 144.0};

  void Awake() override;

  void SendNotifyOfflineEarning(float earningPerMin);
  /// Schedules one reminder of `valueEarning` dollars, `timeDelay` from now.
  void Notify(int valueEarning, engine::TimeSpan timeDelay);
  void RemoveAllNotify();

  /// The reminder's title for an amount.
  static std::string Title(int valueEarning);
  /// Minutes of delay times the rate, in doubles, truncated toward zero (held at the int range).
  static int Amount(engine::TimeSpan delay, float earningPerMin);
};

}  // namespace game
