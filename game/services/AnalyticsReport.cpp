/*
 * Turns the locally recorded analytics lines into a text report with a level funnel and a table of
 * rewarded videos. Read parses the lines, tallies levels by number and rewards by label, then
 * lists the rewards in display order; Text formats what Read stored. The tallies rest on exact
 * event names, parameter keys and labels, so a renamed event drops out of the counts without an
 * error.
 */
#include "game/services/AnalyticsReport.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/services/JsonLinesSink.h"
#include "game/services/LocalAnalytics.h"

namespace game {

namespace {

// The video buttons and the reward each one asks for.
const std::vector<std::pair<std::string, std::string>> kVideoButtons = {
    {"Button_ClamX3", "Level Complete Coin Multiplier"}, {"Button_SkipLevel", "Skip Level"},
    {"Button_CollectX2", "Double Your Reward"},         {"Button_UnlockSpecialLevel", "Unlock Special Level"},
    {"Button_UnlockNextChapter", "Unlock Next Chapter"}, {"Button_GetIt", "Get Rare Tool"}};
// These have no entry among the video buttons, so how often they were offered is not counted.
const std::vector<std::string> kUpgradeRewards = {"Screw Quality", "Money Bonus", "Offline Earnings"};

// Gives one decimal, so 3 of 8 is "37.5%". A whole of zero or less, including the -1 for an
// uncounted offer, gives "-" and avoids a division by zero. Nothing caps the result: 5 of 4 is
// "125.0%".
std::string Rate(int part, int whole) {
  if (whole <= 0 || part < 0) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f%%", 100.0 * part / whole);
  return buf;
}

std::string Count(int n) { return n < 0 ? "-" : std::to_string(n); }

bool EndsWith(const std::string& s, const std::string& tail) {
  // The length is compared first because the unsigned subtraction would wrap round for a string
  // shorter than the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool AnalyticsReport::Read(const std::string& dataDir, AnalyticsReport& report, std::string& error) {
  // Reset before the file is opened, so a failed read leaves an empty report and not the previous
  // figures.
  report = AnalyticsReport{};
  const std::string path = LocalAnalytics::FilePath(dataDir, "app");
  std::ifstream current(path, std::ios::binary);
  if (!current) {
    error = path + ": cannot be read (no analytics recorded in this folder?)";
    return false;
  }
  // The older lines moved aside past the size limit come first, then the current file's.
  std::ifstream older(JsonLinesSink::OlderPath(path), std::ios::binary);
  std::stringstream in;
  // The older file is optional; only the current one is required.
  if (older) in << older.rdbuf();
  in << current.rdbuf();
  std::map<std::string, Reward> rewards;
  // Indexing alone creates the entry, so a reward that was never offered still gets a row of
  // zeros.
  for (const auto& name : kVideoButtons) rewards[name.second];
  // The -1 marks the offer count as unknown, and Count and Rate print it as "-".
  for (const auto& name : kUpgradeRewards) rewards[name].offered = -1;
  std::string line;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    // With exceptions off, a broken line parses to a value that is not an object, and the test
    // stops there before any key is indexed. On an object, indexing a missing key yields null,
    // which fails the type test, so the line counts as skipped.
    if (!j.is_object() || !j["kind"].is_string() || !j["name"].is_string() || !j["params"].is_object()) {
      ++report.linesSkipped;
      continue;
    }
    ++report.linesRead;
    // Records of another kind count as read but add nothing to the tallies.
    if (j["kind"] != "event") continue;
    const std::string name = j["name"];
    const auto& p = j["params"];
    // A missing or non-string parameter reads as empty text, which matches no button, level or
    // label below.
    auto text = [&](const char* key) { return p.contains(key) && p[key].is_string() ? p[key].get<std::string>() : ""; };
    std::string level = text("level_name");
    int number = 0;
    // "lv12" gives 12. A name without the prefix, or with no digits after it, leaves 0, which the
    // level tallies ignore.
    if (level.size() > 2 && level.compare(0, 2, "lv") == 0) number = std::atoi(level.c_str() + 2);
    if (name == "level_start" && number > 0) ++report.levels[number].starts;
    if (name == "level_end" && number > 0) ++report.levels[number].completions;
    if (name == "game_over" && number > 0) ++report.levels[number].fails;
    if (name == "button_click")
      for (const auto& [button, reward] : kVideoButtons)
        if (text("button_name") == button) ++rewards[reward].offered;
    std::string label = text("typeReward");
    // A label outside both tables gets its own entry here and is listed after the known ones.
    if (!label.empty() && EndsWith(name, "_showed")) ++rewards[label].shown;
    if (!label.empty() && EndsWith(name, "_completed")) ++rewards[label].completed;
  }
  // Known rewards are listed in table order and erased as they go, so the last loop finds only
  // unlisted labels, sorted by name. The count test keeps a reward shared by two buttons from
  // appearing twice.
  for (const auto& [button, reward] : kVideoButtons)
    if (rewards.count(reward)) {
      report.rewards.emplace_back(reward, rewards[reward]);
      rewards.erase(reward);
    }
  for (const auto& reward : kUpgradeRewards) {
    report.rewards.emplace_back(reward, rewards[reward]);
    rewards.erase(reward);
  }
  for (const auto& [label, r] : rewards) report.rewards.emplace_back(label, r);
  return true;
}

std::string AnalyticsReport::Text() const {
  std::string out = "Level funnel\n";
  char buf[256];
  std::snprintf(buf, sizeof buf, "%-8s %8s %10s %8s %12s %10s\n", "level", "starts", "completed", "failed",
                "completion", "fail rate");
  out += buf;
  if (levels.empty()) out += "(no level was played)\n";
  for (const auto& [n, l] : levels) {
    // The widths repeat those of the heading, so change both together. Four starts with three
    // completions and one fail print "75.0%" and "25.0%".
    std::snprintf(buf, sizeof buf, "%-8s %8d %10d %8d %12s %10s\n", ("lv" + std::to_string(n)).c_str(), l.starts,
                  l.completions, l.fails, Rate(l.completions, l.starts).c_str(), Rate(l.fails, l.starts).c_str());
    out += buf;
  }
  out += "\nRewarded videos\n";
  std::snprintf(buf, sizeof buf, "%-32s %8s %6s %10s %12s %16s\n", "reward", "offered", "shown", "completed",
                "shown/offer", "completed/shown");
  out += buf;
  for (const auto& [label, r] : rewards) {
    // Only the offered count goes through Count, as it alone can be -1. A label over 32 characters
    // pushes its row's columns to the right, and snprintf keeps the row within buf.
    std::snprintf(buf, sizeof buf, "%-32s %8s %6d %10d %12s %16s\n", label.c_str(), Count(r.offered).c_str(), r.shown,
                  r.completed, Rate(r.shown, r.offered).c_str(), Rate(r.completed, r.shown).c_str());
    out += buf;
  }
  if (linesSkipped > 0) out += "\n" + std::to_string(linesSkipped) + " damaged line(s) left out\n";
  return out;
}

}  // namespace game
