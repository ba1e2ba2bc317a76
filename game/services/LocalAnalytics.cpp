/*
 * Turns the calls of three reporting interfaces into lines in three local records. Reports go
 * through Write, which appends to the chosen sink and then runs the append hook; the counted flag
 * decides whether the name enters the tallies that Counts returns. Open has to come first, since a
 * sink without an open file drops its lines. The device identifier is kept apart from the records,
 * in a small file made on first request.
 */
#include "game/services/LocalAnalytics.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/platform/Log.h"

namespace game {

namespace {

// The text becomes part of the event name and so of the tally key. The last return covers a value
// outside the enum.
const char* StatusName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Start";
}

// A float design value as the shortest text that reads back as the same float (12.5, not
// 12.5000000001).
nlohmann::ordered_json FloatJson(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  // The copy into a string adds the terminator that to_chars does not write and strtod needs. For
  // 0.1f the text is 0.1, which reads back as the double 0.1; widening the float directly would
  // give 0.10000000149011612.
  return std::strtod(std::string(buf, end).c_str(), nullptr);
}

}  // namespace

std::string LocalAnalytics::FilePath(const std::string& dataDir, const std::string& service) {
  return dataDir + "/" + kFolder + "/" + service + ".jsonl";
}

// The hook follows each Append, even one whose line was dropped, so it is a hint to look for new
// lines and not proof of one.
void LocalAnalytics::Write(JsonLinesSink& sink, const std::string& kind, const std::string& name,
                           const nlohmann::ordered_json& params, bool counted) {
  sink.Append(kind, name, params, counted);
  if (onAppend_) onAppend_();
}

bool LocalAnalytics::Open(const std::string& dataDir) {
  dataDir_ = dataDir;
  // Forgotten so that the next GetAdid reads the identifier of the new folder.
  adid_.clear();
  bool ok = app_.Open(FilePath(dataDir, "app"));
  // The call stands before "&& ok" so that it runs even when an earlier file failed; the other way
  // round, one failure would leave the remaining sinks closed.
  ok = game_.Open(FilePath(dataDir, "game")) && ok;
  ok = attribution_.Open(FilePath(dataDir, "attribution")) && ok;
  return ok;
}

void LocalAnalytics::SetRotation(int64_t maxBytes,
                                 const std::function<bool(const std::string& service, int64_t size)>& mayRotate,
                                 const std::function<void(const std::string& service)>& rotated) {
  // Same order as kServices, because the index pairs each sink with its name. Counts depends on
  // the same pairing.
  JsonLinesSink* sinks[3] = {&app_, &game_, &attribution_};
  for (size_t i = 0; i < 3; ++i) {
    const std::string service = kServices[i];
    std::function<bool(int64_t)> may;
    // Captures copies, as the sink keeps the function after the parameters are gone. Without a
    // mayRotate the function stays empty, which the sink takes as consent.
    if (mayRotate) may = [mayRotate, service](int64_t size) { return mayRotate(service, size); };
    std::function<void()> done;
    if (rotated) done = [rotated, service] { rotated(service); };
    sinks[i]->SetRotation(maxBytes, std::move(may), std::move(done));
  }
}

void LocalAnalytics::Close() {
  app_.Close();
  game_.Close();
  attribution_.Close();
}

// Nothing is checked: done runs before this returns, with status 0.
void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(int status)> done) {
  if (done) done(0);
}

void LocalAnalytics::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
  Write(app_, "screen", screenName, {{"screen_class", screenClass}}, false);
}

// The id itself is the line's name. The empty params reach the sink as null and are written as an
// empty object.
void LocalAnalytics::SetUserId(const std::string& id) { Write(app_, "user_id", id, {}, false); }

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  Write(app_, "user_property", name, {{"value", value}}, false);
}

void LocalAnalytics::LogEvent(const std::string& name, const Params& params) { Write(app_, "event", name, params, true); }

void LocalAnalytics::Initialize() { Write(game_, "init", "initialize", {}, false); }

void LocalAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                                         const std::string& p3, std::optional<int> score) {
  // Complete with "w1", "l3" and no third part gives "Complete:w1:l3"; a third part "boss" adds
  // ":boss". The score stays out of the name, so attempts with different scores share one tally.
  std::string name = std::string(StatusName(status)) + ":" + p1 + ":" + p2 + (p3.empty() ? "" : ":" + p3);
  nlohmann::ordered_json params;
  params["status"] = StatusName(status);
  params["progression01"] = p1;
  params["progression02"] = p2;
  if (!p3.empty()) params["progression03"] = p3;
  if (score) params["score"] = *score;
  Write(game_, "progression", name, params, true);
}

void LocalAnalytics::AddDesignEvent(const std::string& eventId, std::optional<float> value) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Without a value the member is absent, which keeps "no value" apart from 0.
  if (value) params["value"] = FloatJson(*value);
  Write(game_, "design", eventId, params, true);
}

void LocalAnalytics::TrackEvent(const std::string& token, const CallbackParams& callbackParams) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [k, v] : callbackParams) params[k] = v;
  Write(attribution_, "event", token, params, true);
}

// The impression goes in as a string, not as nested JSON, so a reader has to parse the payload a
// second time.
void LocalAnalytics::TrackAdRevenue(const std::string& source, const std::string& impressionJson) {
  Write(attribution_, "ad_revenue", source, {{"payload", impressionJson}}, true);
}

// The identifier is looked up once per Open and then served from memory. Before Open there is no
// folder to look in, and done receives an empty string.
void LocalAnalytics::GetAdid(std::function<void(const std::string& adid)> done) {
  if (adid_.empty() && !dataDir_.empty()) {
    // The local device's advertising identifier: made once, kept beside the records.
    std::string path = dataDir_ + "/" + kFolder + "/adid";
    std::ifstream in(path);
    std::getline(in, adid_);
    // 36 is the 32 hex digits and 4 hyphens made below. A missing file, or a first line of another
    // length, leads to a new identifier.
    if (adid_.size() != 36) {
      std::random_device rd;
      // Two draws are joined to fill the 64-bit seed, one in the upper half and one in the lower.
      std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
      const char* hex = "0123456789abcdef";
      adid_.clear();
      for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) adid_ += '-';
        adid_ += hex[gen() & 15];
      }
      std::ofstream out(path, std::ios::trunc);
      out << adid_ << "\n";
    }
  }
  if (done) done(adid_);
}

nlohmann::ordered_json LocalAnalytics::Counts() const {
  nlohmann::ordered_json j;
  const JsonLinesSink* sinks[3] = {&app_, &game_, &attribution_};
  for (int i = 0; i < 3; ++i) {
    // Starts as an object so that a service with no events shows as {} and not as null.
    nlohmann::ordered_json c = nlohmann::ordered_json::object();
    for (const auto& [name, n] : sinks[i]->counts()) c[name] = n;
    j[kServices[i]] = c;
  }
  return j;
}

}  // namespace game
