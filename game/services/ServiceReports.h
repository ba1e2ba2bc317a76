#pragma once
// What the game binary prints about a data folder without playing: the pending reminders and the
// analytics report.
#include <string>

namespace game {

/// One reminder a line: "MM/dd/yyyy HH:mm:ss<TAB>title<TAB>text", in firing order.
bool ListNotifications(const std::string& dataDir, std::string& out, std::string& error);
bool AnalyticsReportText(const std::string& dataDir, std::string& out, std::string& error);

}  // namespace game
