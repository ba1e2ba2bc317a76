#pragma once
// One ad impression as the ad-mediation service describes it (every field is text).
#include <string>

#include <nlohmann/json.hpp>

namespace game {

struct ImpressionObject {
  std::string adunit;
  std::string adunit_name;
  std::string adunit_format;
  std::string id;
  std::string currency;
  std::string publisher_revenue;
  std::string network_name;
  std::string network_placement_id;
  std::string adgroup_id;
  std::string adgroup_name;
  std::string adgroup_type;
  std::string adgroup_priority;
  std::string country;
  std::string precision;

  /// Missing or non-text fields read as empty; text that is not a JSON object gives an empty record.
  static ImpressionObject FromJson(const std::string& text) {
    ImpressionObject o;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return o;
    auto read = [&](const char* key, std::string& field) {
      auto it = j.find(key);
      if (it != j.end() && it->is_string()) field = it->get<std::string>();
    };
    read("adunit", o.adunit);
    read("adunit_name", o.adunit_name);
    read("adunit_format", o.adunit_format);
    read("id", o.id);
    read("currency", o.currency);
    read("publisher_revenue", o.publisher_revenue);
    read("network_name", o.network_name);
    read("network_placement_id", o.network_placement_id);
    read("adgroup_id", o.adgroup_id);
    read("adgroup_name", o.adgroup_name);
    read("adgroup_type", o.adgroup_type);
    read("adgroup_priority", o.adgroup_priority);
    read("country", o.country);
    read("precision", o.precision);
    return o;
  }
};

}  // namespace game
