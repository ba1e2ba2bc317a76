#pragma once
// Local reminders. Stub: scheduling does nothing yet.
#include "game/core/Singleton.h"

namespace game {

class NotificationManager : public Singleton<NotificationManager> {
 public:
  void SendNotifyOfflineEarning(float earningPerMin) {}
};

}  // namespace game
