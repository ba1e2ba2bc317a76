#pragma once
// The device's local-notification service: channels and scheduled notifications.
#include <string>

#include "engine/platform/Clock.h"

namespace game {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
};

struct LocalNotification {
  std::string title;
  std::string text;
  engine::DateTime fireTime;
  std::string smallIcon;
  std::string largeIcon;
  std::string channel;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  virtual void SendNotification(const LocalNotification& notification) = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual void CancelAllDisplayedNotifications() = 0;
  /// Whatever else the service holds for the app.
  virtual void CancelAll() = 0;

  /// The service the game talks to (null: none, reminders are skipped).
  static ILocalNotifications* Current() { return current_; }
  static void SetCurrent(ILocalNotifications* service) { current_ = service; }

 private:
  static inline ILocalNotifications* current_ = nullptr;
};

}  // namespace game
