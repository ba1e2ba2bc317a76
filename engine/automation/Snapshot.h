#pragma once
// Snapshot: the state of the running app as one JSON object, built from members that each area
// registers (frame, time, clock and prefs are built in; the UI adds labels, the game its own).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Snapshot {
 public:
  using Member = std::function<nlohmann::ordered_json()>;

  /// Adds a member, or replaces the function of one already registered (its place is kept).
  static void Register(std::string name, Member fn);
  static void Unregister(std::string_view name);
  static bool Has(std::string_view name);

  /// Every member in registration order. A member that throws appears as null (with an error line).
  static nlohmann::ordered_json Take();

  /// Looks up a dotted path ("model.parts[0][1]", "prefs[\"a.b\"]") in `root`; nullopt (and the
  /// reason in `error` when given) when a step is missing or of the wrong kind.
  static std::optional<nlohmann::ordered_json> Lookup(const nlohmann::ordered_json& root, std::string_view path,
                                                      std::string* error = nullptr);
};

}  // namespace engine
