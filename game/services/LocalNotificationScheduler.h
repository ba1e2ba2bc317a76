#pragma once
// LocalNotificationScheduler: the local-notification service on this machine. It keeps the
// registered channels and the pending reminders in notifications.json in the data folder (written
// whole and atomically on every change), so they outlive the process as a device's would.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/ILocalNotifications.h"

namespace game {

class LocalNotificationScheduler : public ILocalNotifications {
 public:
  static constexpr const char* kFile = "notifications.json";

  /// Reads DATA/notifications.json (a missing or unreadable file starts empty); later changes are
  /// written there. An empty folder keeps everything in memory.
  void Open(const std::string& dataDir);

  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  void SendNotification(const LocalNotification& notification) override;
  /// Drops the reminders still to fire.
  void CancelAllScheduledNotifications() override;
  /// Drops the reminders whose time has come (shown on a device).
  void CancelAllDisplayedNotifications() override;
  void CancelAll() override;

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  const std::vector<LocalNotification>& pending() const { return pending_; }

  /// [{title, body, fire_time, small_icon, large_icon, channel}], fire_time as MM/dd/yyyy HH:mm:ss.
  static nlohmann::ordered_json ToJson(const std::vector<LocalNotification>& list);
  /// Reads the file's reminders; false with a reason when it is not a file this scheduler wrote.
  static bool ReadFile(const std::string& path, std::vector<NotificationChannel>& channels,
                       std::vector<LocalNotification>& pending, std::string& error);

 private:
  void Persist() const;
  std::string path_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> pending_;
};

}  // namespace game
