/*
 * Holds notification channels and reminders in memory and mirrors them in one JSON file. Open
 * loads that file; each later change edits the lists and has Persist write the whole file again.
 * Nothing here fires a reminder or marks it as shown: whether it counts as scheduled or displayed
 * follows from comparing its fire time with the clock at the moment of the call.
 */
#include "game/services/LocalNotificationScheduler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"

namespace game {

namespace {

using json = nlohmann::ordered_json;

// A missing member and one of another type both give an empty string, so a damaged entry cannot
// make the typed read throw.
std::string Text(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The member names are the ones ReadFile looks up, and a reminder's text is stored as "body".
// Renaming one here alone would lose that field at the next Open.
json LocalNotificationScheduler::ToJson(const std::vector<LocalNotification>& list) {
  json a = json::array();
  for (const auto& n : list)
    a.push_back({{"title", n.title},
                 {"body", n.text},
                 {"fire_time", n.fireTime.ToString()},
                 {"small_icon", n.smallIcon},
                 {"large_icon", n.largeIcon},
                 {"channel", n.channel}});
  return a;
}

// Both lists are emptied first, so after a failure they hold nothing from an earlier read. Damaged
// entries are skipped one by one; only an unreadable file or a top level that is not an object
// fails the whole read.
bool LocalNotificationScheduler::ReadFile(const std::string& path, std::vector<NotificationChannel>& channels,
                                          std::vector<LocalNotification>& pending, std::string& error) {
  channels.clear();
  pending.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // Parsing without exceptions: malformed text gives a discarded value, which the object test
  // below turns away.
  json j = json::parse(ss.str(), nullptr, false);
  if (!j.is_object()) {
    error = path + ": is not a notifications file";
    return false;
  }
  if (auto it = j.find("channels"); it != j.end() && it->is_array())
    for (const auto& c : *it) {
      if (!c.is_object()) continue;
      // The 3 is the importance a channel keeps when the file has none or one that is not an
      // integer.
      NotificationChannel ch{Text(c, "id"), Text(c, "name"), Text(c, "description"), 3};
      if (auto imp = c.find("importance"); imp != c.end() && imp->is_number_integer()) ch.importance = imp->get<int>();
      channels.push_back(ch);
    }
  if (auto it = j.find("pending"); it != j.end() && it->is_array())
    for (const auto& p : *it) {
      if (!p.is_object()) continue;
      auto when = engine::DateTime::Parse(Text(p, "fire_time"));
      if (!when) continue;  // a reminder without a time could never fire
      pending.push_back({Text(p, "title"), Text(p, "body"), *when, Text(p, "small_icon"), Text(p, "large_icon"),
                         Text(p, "channel")});
    }
  return true;
}

void LocalNotificationScheduler::Open(const std::string& dataDir) {
  channels_.clear();
  pending_.clear();
  // An empty path is the sign for memory only, and Persist tests for it.
  path_ = dataDir.empty() ? std::string() : dataDir + "/" + kFile;
  if (path_.empty()) return;
  std::error_code ec;
  // A missing file is the normal first run, so it passes without a warning.
  if (!std::filesystem::exists(path_, ec)) return;
  std::string error;
  if (!ReadFile(path_, channels_, pending_, error))
    engine::Log::Warning("notifications: " + error + "; starting with no reminders");
}

// Channels are matched by id alone. Registering a known id replaces its entry in place, so
// repeated registration at start-up adds no duplicates.
void LocalNotificationScheduler::RegisterNotificationChannel(const NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (it != channels_.end())
    *it = channel;
  else
    channels_.push_back(channel);
  Persist();
}

// Reminders have no id and are not compared, so sending the same one twice keeps two.
void LocalNotificationScheduler::SendNotification(const LocalNotification& notification) {
  pending_.push_back(notification);
  Persist();
}

void LocalNotificationScheduler::CancelAllScheduledNotifications() {
  auto now = engine::Clock::Now();
  // This test and the one in CancelAllDisplayedNotifications are exact opposites, so a reminder
  // falls under one or the other. At 12:00:00 a reminder for 12:00:01 is dropped here, while one
  // for 12:00:00 counts as displayed and stays.
  std::erase_if(pending_, [&](const LocalNotification& n) { return n.fireTime > now; });
  Persist();
}

void LocalNotificationScheduler::CancelAllDisplayedNotifications() {
  auto now = engine::Clock::Now();
  std::erase_if(pending_, [&](const LocalNotification& n) { return n.fireTime <= now; });
  Persist();
}

// Only reminders go; the channels stay registered and are written out again.
void LocalNotificationScheduler::CancelAll() {
  pending_.clear();
  Persist();
}

void LocalNotificationScheduler::Persist() const {
  if (path_.empty()) return;
  // Starts as an array so that an empty list is written as [], the type ReadFile expects.
  json channels = json::array();
  for (const auto& c : channels_)
    channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
  json doc{{"channels", channels}, {"pending", ToJson(pending_)}};
  // Text that is not valid UTF-8 gets replacement characters; by default dump would throw on it.
  engine::WriteFileAtomically(path_, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

}  // namespace game
