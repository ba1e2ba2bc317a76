#include "game/services/LocalServices.h"

#include "game/services/AnalyticsServices.h"
#include "game/services/ILocalNotifications.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/LocalNotificationScheduler.h"

namespace game {

namespace {

struct Set {
  std::string dataDir;
  std::unique_ptr<LocalAdNetwork> ads;
  std::unique_ptr<LocalAnalytics> analytics;
  std::unique_ptr<LocalNotificationScheduler> notifications;
};

Set& S() {
  static Set s;
  return s;
}

}  // namespace

void LocalServices::Install(const std::string& dataDir) {
  Uninstall();
  auto& s = S();
  s.dataDir = dataDir;
  if (!s.ads) s.ads = std::make_unique<LocalAdNetwork>();
  s.ads->Restart();
  s.analytics = std::make_unique<LocalAnalytics>();
  s.analytics->Open(dataDir);
  s.notifications = std::make_unique<LocalNotificationScheduler>();
  s.notifications->Open(dataDir);
  IAdMediation::SetCurrent(s.ads.get());
  AnalyticsServices::Set(s.analytics.get(), s.analytics.get(), s.analytics.get());
  ILocalNotifications::SetCurrent(s.notifications.get());
}

void LocalServices::Uninstall() {
  auto& s = S();
  IAdMediation::SetCurrent(nullptr);
  AnalyticsServices::Set(nullptr, nullptr, nullptr);
  ILocalNotifications::SetCurrent(nullptr);
  s.analytics.reset();
  s.notifications.reset();
}

void LocalServices::Restart() {
  auto& s = S();
  if (!s.analytics) return;
  Install(s.dataDir);
}

LocalAdNetwork* LocalServices::Ads() { return S().ads.get(); }
LocalAnalytics* LocalServices::Analytics() { return S().analytics.get(); }
LocalNotificationScheduler* LocalServices::Notifications() { return S().notifications.get(); }
AnalyticsSender* LocalServices::Sender() { return nullptr; }

}  // namespace game
