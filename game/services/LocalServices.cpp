/*
 * Owns the process's one set of local services and connects it to the global access points.
 * Install builds and registers the ad network, analytics and notifications, and adds a sender for
 * the analytics lines when a collector is configured and a transport for it can be made. Uninstall
 * disconnects everything before destroying it. The ad network alone is kept and reset instead of
 * rebuilt.
 */
#include "game/services/LocalServices.h"

#include "game/services/AnalyticsSender.h"
#include "game/services/AnalyticsServices.h"
#include "game/services/CollectorModule.h"
#include "game/services/ILocalNotifications.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/LocalNotificationScheduler.h"
#include "game/services/ServicesConfig.h"

#include "engine/platform/Log.h"

namespace game {

namespace {

// dataDir and ads outlast Uninstall: the first for Restart, the second to keep its settings and
// listeners. The other members are rebuilt by each Install.
struct Set {
  std::string dataDir;
  std::unique_ptr<LocalAdNetwork> ads;
  std::unique_ptr<LocalAnalytics> analytics;
  std::unique_ptr<LocalNotificationScheduler> notifications;
  std::unique_ptr<AnalyticsSender> sender;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
Set& S() {
  static Set s;
  return s;
}

}  // namespace

void LocalServices::Install(const std::string& dataDir) {
  // The old sender must be stopped and the old files closed before new objects open the same
  // folder.
  Uninstall();
  auto& s = S();
  s.dataDir = dataDir;
  if (!s.ads) s.ads = std::make_unique<LocalAdNetwork>();
  s.ads->Restart();
  s.analytics = std::make_unique<LocalAnalytics>();
  s.analytics->Open(dataDir);
  // With no sender, size alone decides when a file is moved. The call further down replaces this
  // rule once there is one.
  s.analytics->SetRotation(ServicesConfig::Current().analyticsMaxFileBytes);
  s.notifications = std::make_unique<LocalNotificationScheduler>();
  s.notifications->Open(dataDir);
  IAdMediation::SetCurrent(s.ads.get());
  // One object implements all three interfaces, hence the same pointer three times.
  AnalyticsServices::Set(s.analytics.get(), s.analytics.get(), s.analytics.get());
  ILocalNotifications::SetCurrent(s.notifications.get());

  const CollectorConfig& collector = ServicesConfig::Current().collector;
#ifdef __EMSCRIPTEN__
  // The browser build has neither the sender's thread nor sockets: the lines stay in the data folder.
  if (!collector.url.empty())
    engine::Log::Warning("analytics: the browser build sends to no collector; " + collector.url + " is not used");
#else
  std::unique_ptr<ICollectorTransport> transport;
  if (!collector.url.empty()) {
    std::string error;
    transport = CollectorModule::Transport(collector.url, collector.timeoutSeconds, error);
    if (!transport)
      engine::Log::Error("analytics: no collector client (" + error + "); the lines stay in the data folder");
  }
  // Null both when no address is set and when making the client failed. Either way the records are
  // still written locally.
  if (transport) {
    AnalyticsSender::Options options;
    options.batchSize = collector.batchSize;
    options.retryMinSeconds = collector.retryMinSeconds;
    options.retryMaxSeconds = collector.retryMaxSeconds;
    std::vector<std::string> services(std::begin(LocalAnalytics::kServices), std::end(LocalAnalytics::kServices));
    s.sender = std::make_unique<AnalyticsSender>(
        dataDir + "/" + LocalAnalytics::kFolder, services, options,
        std::move(transport));
    // The hooks below hold this bare pointer, so nothing may be appended once the sender is
    // destroyed. Uninstall therefore unregisters analytics first.
    AnalyticsSender* sender = s.sender.get();
    s.analytics->SetOnAppend([sender] { sender->Kick(); });
    // A file is moved aside only once all of it went out; the sender then starts the new one.
    s.analytics->SetRotation(
        ServicesConfig::Current().analyticsMaxFileBytes,
        [sender](const std::string& service, int64_t size) { return sender->Delivered(service, size); },
        [sender](const std::string& service) { sender->Restarted(service); });
    AnalyticsServices::SetDelivery(sender);
    AnalyticsServices::flushSeconds = collector.flushSeconds;
    // Started last, when the hooks, the rotation rule and the delivery setting are all in place.
    sender->Start();
  }
#endif
}

// The global pointers are cleared first, so that callers cannot reach an object about to be
// destroyed, and the sender is stopped before it is released. It also works with nothing
// installed, which Install relies on.
void LocalServices::Uninstall() {
  auto& s = S();
  IAdMediation::SetCurrent(nullptr);
  AnalyticsServices::Set(nullptr, nullptr, nullptr);
  ILocalNotifications::SetCurrent(nullptr);
  AnalyticsServices::SetDelivery(nullptr);
  if (s.sender) s.sender->Stop();
  s.sender.reset();
  s.analytics.reset();
  s.notifications.reset();
}

void LocalServices::Restart() {
  auto& s = S();
  // No analytics means nothing is installed, so there is nothing to restart.
  if (!s.analytics) return;
  // This passes a reference to the stored string itself, which holds because Uninstall leaves
  // dataDir alone.
  Install(s.dataDir);
}

// After Uninstall this still returns the ad network, while the getters below return null. Pointers
// taken from those before a new Install or Restart are no longer valid. Sender is also null when
// no collector is in use.
LocalAdNetwork* LocalServices::Ads() { return S().ads.get(); }
LocalAnalytics* LocalServices::Analytics() { return S().analytics.get(); }
LocalNotificationScheduler* LocalServices::Notifications() { return S().notifications.get(); }
AnalyticsSender* LocalServices::Sender() { return S().sender.get(); }

}  // namespace game
