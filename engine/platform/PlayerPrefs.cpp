#include "engine/platform/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Store {
  std::map<std::string, nlohmann::json, std::less<>> values;  // ints and strings only
  std::string dir;
  std::string path;
};

Store& St() {
  static Store s;
  return s;
}

std::string Errno() { return std::strerror(errno); }

void Persist() {
  auto& s = St();
  if (s.path.empty()) return;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [k, v] : s.values) doc[k] = v;
  // Replace, not throw, on a string that is not valid UTF-8: a bad text must not cost the file.
  WriteFileAtomically(s.path, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

std::string Stamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

std::string AsideName(const std::string& path) {
  std::string base = path + ".corrupt-" + Stamp();
  std::string name = base;
  std::error_code ec;
  for (int i = 1; fs::exists(name, ec); ++i) name = base + "-" + std::to_string(i);
  return name;
}

// A stored value the store understands: a string, or a whole number in the int range.
bool Acceptable(const nlohmann::json& v, nlohmann::json& out) {
  if (v.is_string()) {
    out = v;
    return true;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
      return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

bool Load() {
  auto& s = St();
  s.values.clear();
  std::error_code ec;
  if (!fs::exists(s.path, ec)) return !ec;

  std::ifstream in(s.path, std::ios::binary);
  std::stringstream text;
  bool readable = static_cast<bool>(in);
  if (readable) {
    text << in.rdbuf();
    readable = !in.bad();
  }
  nlohmann::json doc = readable ? nlohmann::json::parse(text.str(), nullptr, false) : nlohmann::json();
  if (!readable || doc.is_discarded() || !doc.is_object()) {
    const std::string aside = AsideName(s.path);
    if (::rename(s.path.c_str(), aside.c_str()) == 0)
      Log::Error(s.path + " is " + (readable ? "malformed" : "unreadable") + "; moved aside to " + aside +
                 ", starting with empty settings");
    else
      Log::Error(s.path + " is " + (readable ? "malformed" : "unreadable") + " and cannot be moved aside (" +
                 Errno() + "); starting with empty settings");
    return true;
  }

  std::vector<std::string> bad;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    nlohmann::json v;
    if (Acceptable(it.value(), v))
      s.values[it.key()] = v;
    else
      bad.push_back(it.key());
  }
  if (!bad.empty()) {
    // Keep every good entry (the saved progress among them); the original goes aside for a look.
    const std::string aside = AsideName(s.path);
    std::error_code cec;
    fs::copy_file(s.path, aside, cec);
    std::string keys;
    for (auto& k : bad) keys += (keys.empty() ? "" : ", ") + k;
    Log::Error(s.path + ": dropped settings of an unknown kind (" + keys + "); original kept as " + aside);
    Persist();
  }
  return true;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& dir) {
  auto& s = St();
  s.values.clear();
  s.dir.clear();
  s.path.clear();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    Log::Error("cannot use the data folder " + dir + (ec ? ": " + ec.message() : ": not a folder"));
    return false;
  }
  s.dir = dir;
  s.path = (fs::path(dir) / kFileName).string();
  return Load();
}

bool PlayerPrefs::Reload() {
  if (St().path.empty()) {
    St().values.clear();
    return true;
  }
  return Load();
}

void PlayerPrefs::Close() { St() = Store{}; }

const std::string& PlayerPrefs::path() { return St().path; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  auto& v = St().values;
  auto it = v.find(key);
  return it != v.end() && it->second.is_number_integer() ? it->second.get<int>() : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  auto& v = St().values;
  auto it = v.find(key);
  if (it != v.end() && it->second.is_number_integer() && it->second.get<int>() == value) return;
  v[std::string(key)] = value;
  Persist();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto& v = St().values;
  auto it = v.find(key);
  return it != v.end() && it->second.is_string() ? it->second.get<std::string>() : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  auto& v = St().values;
  auto it = v.find(key);
  if (it != v.end() && it->second.is_string() && it->second.get_ref<const std::string&>() == value) return;
  v[std::string(key)] = std::string(value);
  Persist();
}

bool PlayerPrefs::HasKey(std::string_view key) { return St().values.find(key) != St().values.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& v = St().values;
  auto it = v.find(key);
  if (it == v.end()) return;
  v.erase(it);
  Persist();
}

void PlayerPrefs::DeleteAll() {
  St().values.clear();
  Persist();
}

std::vector<std::string> PlayerPrefs::Keys() {
  std::vector<std::string> out;
  for (auto& [k, v] : St().values) out.push_back(k);
  return out;
}

nlohmann::json PlayerPrefs::ToJson() {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [k, v] : St().values) doc[k] = v;
  return doc;
}

}  // namespace engine
