#include "game/services/NotificationManager.h"

#include <cmath>
#include <limits>

#include "game/services/ILocalNotifications.h"

namespace game {

// At creation, not at the first frame: a departure in the very first frame must find its channel.
void NotificationManager::Awake() {
  Singleton::Awake();
  if (!IsInstance()) return;
  if (auto* service = ILocalNotifications::Current())
    service->RegisterNotificationChannel({kChannelId, "Default Channel", "Generic notifications", 4});
}

std::string NotificationManager::Title(int valueEarning) {
  return "You have earned $" + std::to_string(valueEarning) + " while you\u2019re away. Come and screw new objects!";
}

int NotificationManager::Amount(engine::TimeSpan delay, float earningPerMin) {
  double amount = std::trunc(delay.TotalMinutes() * static_cast<double>(earningPerMin));
  // A huge rate must not wrap into a negative amount (nor a NaN rate into garbage).
  if (std::isnan(amount)) return 0;
  if (amount >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (amount <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(amount);
}

void NotificationManager::SendNotifyOfflineEarning(float earningPerMin) {
  RemoveAllNotify();
  engine::DateTime now = engine::Clock::Now();
  engine::DateTime tomorrow = now.AddDays(1.0);
  auto target = engine::DateTime::FromParts(tomorrow.year(), tomorrow.month(), tomorrow.day(), 19, 0, 0);
  if (!target) return;  // the clock stands at the end of the calendar
  engine::TimeSpan delay = *target - now;
  Notify(Amount(delay, earningPerMin), delay);
  for (double hours : kFollowUpHours) {
    engine::TimeSpan d{delay.microseconds + static_cast<int64_t>(hours * 3600e6)};
    Notify(Amount(d, earningPerMin), d);
  }
}

void NotificationManager::Notify(int valueEarning, engine::TimeSpan timeDelay) {
  auto* service = ILocalNotifications::Current();
  if (!service) return;
  LocalNotification n;
  n.title = Title(valueEarning);
  n.fireTime = engine::Clock::Now().AddSeconds(timeDelay.TotalSeconds());
  n.smallIcon = "icon_0";
  n.largeIcon = "icon_1";
  n.channel = kChannelId;
  service->SendNotification(n);
}

void NotificationManager::RemoveAllNotify() {
  auto* service = ILocalNotifications::Current();
  if (!service) return;
  service->CancelAllScheduledNotifications();
  service->CancelAllDisplayedNotifications();
  service->CancelAll();
}

}  // namespace game
