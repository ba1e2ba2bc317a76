/*
 * Reads typed, range-checked fields out of a parsed JSON tree and turns a bad one into a
 * ContentError. The typed readers fetch their field through Member, check its type, then its range
 * or spelling, and report through Fail. The caller carries the path of the object it is in, built
 * with Join and Index, because a JSON value does not know where it sits. The reader itself keeps
 * nothing but the file name, so one instance serves a whole document.
 */
#pragma once
// Validating reads of authored JSON: every failure names the file and the field path, as
// "content/levels.json: levels[3].baseCoin: not a number".
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace game {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ContentReader {
 public:
  using json = nlohmann::ordered_json;

  explicit ContentReader(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }

  // Being noreturn, it lets callers go on as if the check had passed, and lets Enum end without a
  // return. An empty path stands for the document itself and prints as "(root)".
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw ContentError(file_ + ": " + (path.empty() ? std::string("(root)") : path) + ": " + what);
  }

  static std::string Join(const std::string& base, const std::string& key) {
    return base.empty() ? key : base + "." + key;
  }
  static std::string Index(const std::string& base, size_t i) { return base + "[" + std::to_string(i) + "]"; }

  const json& Object(const json& j, const std::string& path) const {
    if (!j.is_object()) Fail(path, "must be an object");
    return j;
  }
  // Returns a reference into the document, so the JSON tree must outlive the result.
  const json& Member(const json& obj, const std::string& base, const char* key) const {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(Join(base, key), "is missing");
    return *it;
  }
  // With minSize 1 the caller may use element 0 without a further check; with 0 the key must still
  // be present.
  const json& Array(const json& obj, const std::string& base, const char* key, size_t minSize) const {
    const json& a = Member(obj, base, key);
    if (!a.is_array()) Fail(Join(base, key), "must be an array");
    if (a.size() < minSize) Fail(Join(base, key), "must hold at least " + std::to_string(minSize) + " entr" + (minSize == 1 ? "y" : "ies"));
    return a;
  }
  std::string String(const json& obj, const std::string& base, const char* key, bool allowEmpty = true) const {
    const json& v = Member(obj, base, key);
    if (!v.is_string()) Fail(Join(base, key), "must be a string");
    auto s = v.get<std::string>();
    if (!allowEmpty && s.empty()) Fail(Join(base, key), "must not be empty");
    return s;
  }
  bool Bool(const json& obj, const std::string& base, const char* key) const {
    const json& v = Member(obj, base, key);
    if (!v.is_boolean()) Fail(Join(base, key), "must be true or false");
    return v.get<bool>();
  }
  // Accepts numbers written as integers: 3 passes, 3.0 is stored as a float and is refused. The
  // bounds are 64-bit so that an oversized value can be compared before it is narrowed.
  int Int(const json& obj, const std::string& base, const char* key, int64_t lo = std::numeric_limits<int>::min(),
          int64_t hi = std::numeric_limits<int>::max()) const {
    const json& v = Member(obj, base, key);
    if (!v.is_number_integer()) Fail(Join(base, key), "must be a whole number");
    int64_t w;
    // Values above hi become hi + 1, which the range check below refuses. A plain cast would turn
    // 18446744073709551615 into -1, which the default range accepts. hi must therefore stay below
    // the int64_t maximum.
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      w = u > static_cast<uint64_t>(hi) ? hi + 1 : static_cast<int64_t>(u);
    } else {
      w = v.get<int64_t>();
    }
    if (w < lo || w > hi) Fail(Join(base, key), "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    return static_cast<int>(w);
  }
  double Double(const json& obj, const std::string& base, const char* key, double lo, double hi) const {
    const json& v = Member(obj, base, key);
    if (!v.is_number()) Fail(Join(base, key), "must be a number");
    double d = v.get<double>();
    // NaN compares false against both bounds, so it needs the finite check.
    if (!std::isfinite(d) || d < lo || d > hi)
      Fail(Join(base, key), "must be between " + Text(lo) + " and " + Text(hi));
    return d;
  }
  // The default bounds lie just inside the range of float (about 3.4e38), so the narrowing cannot
  // overflow.
  float Float(const json& obj, const std::string& base, const char* key, double lo = -3.0e38, double hi = 3.0e38) const {
    return static_cast<float>(Double(obj, base, key, lo, hi));
  }
  engine::Color Color(const json& obj, const std::string& base, const char* key) const {
    std::string s = String(obj, base, key);
    engine::Color c;
    if (!engine::Color::FromHex(s, c)) Fail(Join(base, key), "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return c;
  }
  template <class E>
  E Enum(const json& obj, const std::string& base, const char* key) const {
    std::string s = String(obj, base, key);
    if (auto e = ParseEnum<E>(s)) return *e;
    std::string names;
    // Lists the accepted names in the error: "Epic" for a TypeTool gives "Epic" is not one of
    // Common, Rare, Super.
    for (auto n : EnumNames<E>::names) names += (names.empty() ? "" : ", ") + std::string(n);
    Fail(Join(base, key), "\"" + s + "\" is not one of " + names);
  }

 /// A float as the JSON number of its shortest text (1.1f is written 1.1, not 1.100000023841858).
  static json FloatNumber(float f);

 private:
  static std::string Text(double d) {
    // to_string gives six decimals; trailing zeros go first, then a bare point. 0.2 goes from
    // 0.200000 to 0.2, and 10 from 10.000000 through "10." to 10, the point having protected its
    // own zero.
    std::string s = std::to_string(d);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  std::string file_;
};

inline ContentReader::json ContentReader::FloatNumber(float f) {
  char buf[64];
  // to_chars without a precision gives the shortest text that reads back as the same float.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return static_cast<double>(f);
  // to_chars writes no terminating zero, so the text is copied into a string before strtod reads
  // it. The result is the double nearest to the short text, which the JSON writer prints just as
  // short.
  return std::strtod(std::string(buf, end).c_str(), nullptr);
}

}  // namespace game
