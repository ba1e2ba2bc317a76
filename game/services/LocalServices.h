#pragma once
// The outside services as they run on this machine: the local ad network, the analytics sinks (and
// their collector sender when one is configured) and the reminder scheduler, all kept in the data
// folder. One set per process; the scenes install it, a script's restart opens it again.
#include <memory>
#include <string>

namespace game {

class LocalAdNetwork;
class LocalAnalytics;
class LocalNotificationScheduler;
class AnalyticsSender;

class LocalServices {
 public:
  /// Opens every service on `dataDir` and makes it the one the game talks to.
  static void Install(const std::string& dataDir);
  /// Stops the sender and closes the files; the game talks to no service afterwards.
  static void Uninstall();
  /// A new process on the same folder: everything reopened, the ad network's script settings kept.
  static void Restart();

  static LocalAdNetwork* Ads();
  static LocalAnalytics* Analytics();
  static LocalNotificationScheduler* Notifications();
  /// Null when no collector is configured.
  static AnalyticsSender* Sender();
};

}  // namespace game
