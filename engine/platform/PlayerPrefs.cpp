#include "engine/platform/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Store {
  std::map<std::string, nlohmann::json, std::less<>> values;  // ints and strings only
  std::string dir;
  std::string path;
  bool dirty = false;             // changes not yet on disk
  bool changedSinceFail = false;  // a change came after the last failed write
  bool failing = false;           // the last write failed
  PlayerPrefs::WriteHook afterWrite = nullptr;
};

Store& St() {
  static Store s;
  return s;
}

std::string Errno() { return std::strerror(errno); }

// The previous file becomes the backup by a second name, so the main name never goes missing.
void KeepBackup(const std::string& path) {
  const std::string bak = path + PlayerPrefs::kBackupSuffix;
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return;
  ::unlink(bak.c_str());
  if (::link(path.c_str(), bak.c_str()) != 0) {
    std::error_code ec;
    fs::copy_file(path, bak, fs::copy_options::overwrite_existing, ec);
  }
}

// The one point that follows every successful atomic write of the file.
void AfterAtomicWrite(const std::string& /*path*/) {
  if (St().afterWrite) St().afterWrite();
}

// A run that plays by itself keeps its writes back until it stops: its last two texts are all
// that decides what the folder holds then (the file and its backup).
struct WriteBehind {
  bool on = false;
  // However fast the run, what it has held goes out this often: killed, it loses only that much.
  std::chrono::steady_clock::duration every{};
  std::chrono::steady_clock::time_point lastOut{};
  std::string path;
  std::string texts[2];  // the last text written and the one before it
  int held = 0;          // how many of them are held, at most 2
};

WriteBehind& Behind() {
  static WriteBehind w;
  return w;
}

bool WriteText(const std::string& path, const std::string& text, std::string* why) {
  if (!WriteFileAtomically(path, text, why, [&path] { KeepBackup(path); })) return false;
  AfterAtomicWrite(path);
  return true;
}

// Writes what is held, in order: the file and its backup end as if every write had gone out.
void FlushBehind() {
  auto& w = Behind();
  w.lastOut = std::chrono::steady_clock::now();
  const int held = w.held;
  w.held = 0;
  if (held == 0) return;
  const int first = held == 2 ? 0 : 1;
  for (int i = first; i < 2; ++i)
    if (!WriteText(w.path, w.texts[i], nullptr)) return;
}

void Hold(const std::string& path, std::string text) {
  auto& w = Behind();
  if (w.held > 0 && w.path != path) FlushBehind();
  w.path = path;
  w.texts[0] = std::move(w.texts[1]);
  w.texts[1] = std::move(text);
  w.held = std::min(w.held + 1, 2);
  if (std::chrono::steady_clock::now() - w.lastOut >= w.every) FlushBehind();
}

std::string Render(const Store& s) {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [k, v] : s.values) doc[k] = v;
  // Replace, not throw, on a string that is not valid UTF-8: a bad text must not cost the file.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void Persist() {
  auto& s = St();
  if (s.path.empty()) {
    s.dirty = false;
    return;
  }
  s.changedSinceFail = false;
  if (Behind().on) {
    Hold(s.path, Render(s));
    s.dirty = false;
    return;
  }
  std::string why;
  if (WriteText(s.path, Render(s), &why)) {
    if (s.failing) Log::Info(s.path + " written again");
    s.failing = false;
    s.dirty = false;
    return;
  }
  // Said once; the changes stay pending and go out at the next change, pause or quit.
  if (!s.failing) Log::Error("cannot write " + s.path + ": " + why + "; progress will be written when it can");
  s.failing = true;
}

void Changed() {
  auto& s = St();
  s.dirty = true;
  s.changedSinceFail = true;
}

// The name is taken, by a file or by a link (even one that points nowhere).
bool Present(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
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
  for (int i = 1; Present(name); ++i) name = base + "-" + std::to_string(i);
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

// Reads at most kMaxFileBytes: a file that is a link to an endless device, or a huge one, must not
// take all memory. Only regular files are read at all (a pipe would block the start).
enum class ReadResult { Ok, Unreadable, TooLarge };
ReadResult ReadBounded(const std::string& path, std::string& out) {
  out.clear();
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return ReadResult::Unreadable;
  if (static_cast<uint64_t>(st.st_size) > PlayerPrefs::kMaxFileBytes) return ReadResult::TooLarge;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ReadResult::Unreadable;
  ReadResult r = ReadResult::Ok;
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r = ReadResult::Unreadable;
      break;
    }
    if (n == 0) break;
    if (out.size() + static_cast<size_t>(n) > PlayerPrefs::kMaxFileBytes) {
      r = ReadResult::TooLarge;
      break;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (r != ReadResult::Ok) out.clear();
  return r;
}

// Parses one settings file into the store; `problem` names what is wrong with a file that cannot
// be used at all.
bool Parse(const std::string& path, std::string& problem) {
  auto& s = St();
  s.values.clear();
  std::string text;
  switch (ReadBounded(path, text)) {
    case ReadResult::Unreadable:
      problem = "unreadable";
      return false;
    case ReadResult::TooLarge:
      problem = "larger than " + std::to_string(PlayerPrefs::kMaxFileBytes >> 20) + " MB";
      return false;
    case ReadResult::Ok:
      break;
  }
  // A flat object of numbers and texts; anything nested deeper is not ours.
  nlohmann::json doc = engine::JsonNestingWithin(text, 16) ? nlohmann::json::parse(text, nullptr, false)
                                                           : nlohmann::json(nlohmann::json::value_t::discarded);
  text.clear();
  if (doc.is_discarded() || !doc.is_object()) {
    problem = "malformed";
    return false;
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
    fs::copy_file(path, aside, cec);
    std::string keys;
    for (auto& k : bad) keys += (keys.empty() ? "" : ", ") + k;
    Log::Error(path + ": dropped settings of an unknown kind (" + keys + "); original kept as " + aside);
    Changed();
  }
  return true;
}

bool Load() {
  auto& s = St();
  s.values.clear();
  s.dirty = s.changedSinceFail = s.failing = false;
  if (!Present(s.path)) return true;

  std::string problem;
  if (Parse(s.path, problem)) return true;
  const std::string aside = AsideName(s.path);
  std::string what = s.path + " is " + problem;
  if (::rename(s.path.c_str(), aside.c_str()) == 0)
    what += "; moved aside to " + aside;
  else
    what += " and cannot be moved aside (" + Errno() + ")";
  const std::string bak = s.path + PlayerPrefs::kBackupSuffix;
  std::string bakProblem;
  if (Present(bak) && Parse(bak, bakProblem)) {
    Log::Error(what + "; using the backup " + bak);
    Changed();
    return true;
  }
  s.values.clear();
  Log::Error(what + ", starting with empty settings");
  return true;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& dir) {
  FlushBehind();
  auto& s = St();
  s = Store{};
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    Log::Error("cannot use the data folder " + dir + (ec ? ": " + ec.message() : ": not a folder"));
    return false;
  }
  s.dir = dir;
  s.path = (fs::path(dir) / kFileName).string();
  // Temporary files of killed processes would pile up in the folder; this is the game's start.
  RemoveLeftoverTemps(dir);
  return Load();
}

bool PlayerPrefs::Reload() {
  FlushBehind();
  if (St().path.empty()) {
    St().values.clear();
    St().dirty = false;
    return true;
  }
  return Load();
}

void PlayerPrefs::Close() {
  FlushBehind();
  St() = Store{};
}

void PlayerPrefs::SetWriteBehind(bool on, std::chrono::milliseconds every) {
  auto& w = Behind();
  w.on = on;
  w.every = every;
  w.lastOut = std::chrono::steady_clock::now();
  if (!on) FlushBehind();
}

const std::string& PlayerPrefs::path() { return St().path; }

void PlayerPrefs::Save() {
  if (St().dirty) Persist();
}

void PlayerPrefs::EndFrame() {
  auto& s = St();
  if (s.dirty && (!s.failing || s.changedSinceFail)) Persist();
}

bool PlayerPrefs::pending() { return St().dirty; }

bool PlayerPrefs::writeFailing() { return St().failing; }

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
  Changed();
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
  Changed();
}

bool PlayerPrefs::HasKey(std::string_view key) { return St().values.find(key) != St().values.end(); }

const nlohmann::json* PlayerPrefs::Find(std::string_view key) {
  auto& v = St().values;
  auto it = v.find(key);
  return it == v.end() ? nullptr : &it->second;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& v = St().values;
  auto it = v.find(key);
  if (it == v.end()) return;
  v.erase(it);
  Changed();
}

void PlayerPrefs::DeleteAll() {
  St().values.clear();
  Changed();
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
