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

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Store {
  std::map<std::string, nlohmann::json, std::less<>> values;  // ints and strings only
  std::string dir;
  std::string path;
  PlayerPrefs::WriteHook afterWrite = nullptr;
};

Store& St() {
  static Store s;
  return s;
}

std::string Errno() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    off += static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temp file in the same folder, fsync, rename over the old file, fsync the folder: a crash at any
// point leaves either the old file or the new one, never a torn one.
bool WriteAtomically(const std::string& dir, const std::string& path, const std::string& data) {
  const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write " + tmp + ": " + Errno());
    return false;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  std::string why = ok ? "" : Errno();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = Errno();
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = Errno();
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    Log::Error("cannot write " + path + ": " + why);
    return false;
  }
  SyncFolder(dir);
  return true;
}

void Persist() {
  auto& s = St();
  if (s.path.empty()) return;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [k, v] : s.values) doc[k] = v;
  // Replace, not throw, on a string that is not valid UTF-8: a bad text must not cost the file.
  if (WriteAtomically(s.dir, s.path, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n") &&
      s.afterWrite)
    s.afterWrite();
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

void PlayerPrefs::SetAfterWrite(WriteHook hook) { St().afterWrite = hook; }

}  // namespace engine
