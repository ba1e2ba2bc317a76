/*
 * Builds one JSON object from named callbacks and finds single values in such an object by path.
 * The callbacks sit in one static list that starts with four built-in entries; registering and
 * unregistering edit it, and Take calls the entries in list order. Lookup does not touch the list:
 * it walks whatever JSON it is given, such as the result of Take.
 */
#include "engine/automation/Snapshot.h"

#include <charconv>
#include <exception>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Time.h"

namespace engine {

namespace {

struct Entry {
  std::string name;
  Snapshot::Member fn;
};

// A vector rather than a map, so the output keeps registration order; names are found by a linear
// scan. It is created on first use, so members can be registered from static initialisers.
std::vector<Entry>& Members() {
  static std::vector<Entry> m = {
      {"frame", [] { return nlohmann::ordered_json(Time::frameCount()); }},
      {"time", [] { return nlohmann::ordered_json(Time::timeAsDouble()); }},
      {"clock", [] { return nlohmann::ordered_json(Clock::Now().ToString()); }},
      {"prefs", [] { return nlohmann::ordered_json(PlayerPrefs::ToJson()); }},
  };
  return m;
}

}  // namespace

void Snapshot::Register(std::string name, Member fn) {
  for (auto& e : Members())
    if (e.name == name) {
      e.fn = std::move(fn);
      return;
    }
  Members().push_back({std::move(name), std::move(fn)});
}

void Snapshot::Unregister(std::string_view name) {
  auto& m = Members();
  for (auto it = m.begin(); it != m.end(); ++it)
    if (it->name == name) {
      // Erasing invalidates the iterator, so the loop must stop here. Register keeps names unique,
      // so there is no second match to look for.
      m.erase(it);
      return;
    }
}

bool Snapshot::Has(std::string_view name) {
  for (auto& e : Members())
    if (e.name == name) return true;
  return false;
}

nlohmann::ordered_json Snapshot::Take() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // Because this is a copy, a change made by a member shows only from the next call.
  auto members = Members();  // a member may register another
  for (auto& e : members) {
    try {
      // An empty function gives null; calling it would throw.
      out[e.name] = e.fn ? e.fn() : nullptr;
    } catch (const std::exception& ex) {
      Log::Error("snapshot member " + e.name + " failed: " + ex.what());
      // The key stays present, so a lookup finds null instead of reporting a missing member.
      out[e.name] = nullptr;
    }
  }
  return out;
}

std::optional<nlohmann::ordered_json> Snapshot::Lookup(const nlohmann::ordered_json& root, std::string_view path,
                                                       std::string* error) {
  auto fail = [&](std::string why) -> std::optional<nlohmann::ordered_json> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const nlohmann::ordered_json* cur = &root;
  // The part of the path already resolved, for error messages: in `model.parts[0]` it grows from
  // `model` to `model.parts` to `model.parts[0]`.
  std::string walked;
  size_t i = 0;
  if (path.empty()) return fail("empty path");
  while (i < path.size()) {
    if (path[i] == '[') {
      size_t close = path.find(']', i);
      if (close == std::string_view::npos) return fail("unclosed '[' in " + std::string(path));
      std::string_view inner = path.substr(i + 1, close - i - 1);
      // Quotes mark an object key, which may then contain dots; anything else must be an array
      // index. The size test keeps a lone quote from counting as both ends.
      if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"') {
        std::string key(inner.substr(1, inner.size() - 2));
        // The const operator[] must not be used with a missing key, so contains is asked first.
        if (!cur->is_object() || !cur->contains(key)) return fail("no member '" + key + "' in " + (walked.empty() ? "the snapshot" : walked));
        cur = &(*cur)[key];
      } else {
        size_t idx = 0;
        auto [p, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), idx);
        // The target is unsigned and all of the text must be used, so `-1` and `1x` are refused.
        if (ec != std::errc() || p != inner.data() + inner.size() || inner.empty())
          return fail("bad index [" + std::string(inner) + "]");
        if (!cur->is_array()) return fail((walked.empty() ? "the snapshot" : walked) + " is not an array");
        if (idx >= cur->size())
          return fail(walked + " has " + std::to_string(cur->size()) + " elements, no [" + std::to_string(idx) + "]");
        cur = &(*cur)[idx];
      }
      walked += std::string(path.substr(i, close - i + 1));
      i = close + 1;
      continue;
    }
    if (path[i] == '.') {
      // A dot needs a step on both sides, so `.a` and `a.` are refused.
      if (walked.empty() || i + 1 >= path.size()) return fail("bad path " + std::string(path));
      ++i;
      walked += '.';
    }
    size_t end = path.find_first_of(".[", i);
    if (end == std::string_view::npos) end = path.size();
    std::string key(path.substr(i, end - i));
    // Reached by `a..b`, where no text lies between the two dots.
    if (key.empty()) return fail("bad path " + std::string(path));
    if (!cur->is_object() || !cur->contains(key))
      return fail("no member '" + key + "' in " + (walked.empty() ? "the snapshot" : walked.substr(0, walked.size() - 1)));
    cur = &(*cur)[key];
    walked += key;
    i = end;
  }
  // Returns a copy, so the result stays valid after `root` is gone.
  return *cur;
}

}  // namespace engine
