/*
 * Turns the stored files of a data folder into printable text. Each function fills `out` and
 * returns true, or returns false when the reader it calls fails, with `error` handed to that
 * reader for the message.
 */
#include "game/services/ServiceReports.h"

#include <algorithm>
#include <filesystem>

#include "game/services/AnalyticsReport.h"
#include "game/services/LocalNotificationScheduler.h"

namespace game {

bool ListNotifications(const std::string& dataDir, std::string& out, std::string& error) {
  out.clear();
  const std::string path = dataDir + "/" + LocalNotificationScheduler::kFile;
  std::error_code ec;
  // A missing file counts as an empty schedule, not as an error. The error_code overload does not
  // throw; if the check itself fails it returns false and ends here too.
  if (!std::filesystem::exists(path, ec)) {
    out = "no pending reminders\n";
    return true;
  }
  std::vector<NotificationChannel> channels;
  std::vector<LocalNotification> pending;
  if (!LocalNotificationScheduler::ReadFile(path, channels, pending, error)) return false;
  // A stable sort, so reminders with the same fire time keep their order from the file.
  std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
  if (pending.empty()) out = "no pending reminders\n";
  for (const auto& n : pending) out += n.fireTime.ToString() + "\t" + n.title + "\t" + n.text + "\n";
  return true;
}

bool AnalyticsReportText(const std::string& dataDir, std::string& out, std::string& error) {
  AnalyticsReport report;
  if (!AnalyticsReport::Read(dataDir, report, error)) return false;
  out = report.Text();
  return true;
}

}  // namespace game
