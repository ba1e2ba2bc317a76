/*
 * Keeps an append-only record of JSON objects, one a line, with a running sequence number and
 * tallies by name. Opening replays the older file and then the current one to rebuild both, so a
 * new process goes on from where the last one stopped. Appending builds the whole line first,
 * rotates the file if the line would pass the limit, and moves the number, size and tallies on
 * only after the write succeeds. While no file is open, appends are dropped.
 */
#include "game/services/JsonLinesSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace game {

JsonLinesSink::~JsonLinesSink() { Close(); }

// These are the kinds LocalAnalytics writes as counted. A counted kind missing here would drop out
// of the tallies at the next Open, which rebuilds them from the files.
bool JsonLinesSink::IsEventKind(const std::string& kind) {
  return kind == "event" || kind == "progression" || kind == "design" || kind == "ad_revenue";
}

// Each numbered line overwrites seq_, so the last one read wins and files must be read oldest
// first. A missing file yields no lines and returns 0.
std::uintmax_t JsonLinesSink::Read(const std::string& path, std::map<std::string, int>* into,
                                   std::map<std::string, int>* also) {
  std::uintmax_t keep = 0;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // no newline: torn by a kill mid-write
    // Puts back the newline that getline removed: 40 characters take 41 bytes. Whole lines that do
    // not parse count too, so the cut in Open removes only the torn tail.
    keep += line.size() + 1;
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) continue;
    if (j.contains("seq") && j["seq"].is_number_integer()) seq_ = j["seq"].get<int64_t>();
    if (j.contains("kind") && j["kind"].is_string() && IsEventKind(j["kind"].get<std::string>()) &&
        j.contains("name") && j["name"].is_string()) {
      const std::string name = j["name"].get<std::string>();
      ++(*into)[name];
      if (also) ++(*also)[name];
    }
  }
  return keep;
}

bool JsonLinesSink::Open(const std::string& path) {
  Close();
  path_ = path;
  seq_ = 0;
  counts_.clear();
  countsCurrent_.clear();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Read what is there: the numbering goes on from the last whole line (of the older file when the
  // current one has none yet), and a torn tail is cut.
  Read(OlderPath(path), &counts_, nullptr);
  const std::uintmax_t keep = Read(path, &counts_, &countsCurrent_);
  if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > keep)
    std::filesystem::resize_file(path, keep, ec);
  size_ = static_cast<int64_t>(keep);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    engine::Log::Warning("analytics: cannot write " + path);
    return false;
  }
  return true;
}

void JsonLinesSink::SetRotation(int64_t maxBytes, std::function<bool(int64_t size)> mayRotate,
                                std::function<void()> rotated) {
  maxBytes_ = maxBytes > 0 ? maxBytes : 0;
  mayRotate_ = std::move(mayRotate);
  rotated_ = std::move(rotated);
}

void JsonLinesSink::Rotate() {
  std::error_code ec;
  std::filesystem::rename(path_, OlderPath(path_), ec);
  if (ec) {
    // Kept growing rather than losing lines; tried again at the next line.
    engine::Log::Warning("analytics: cannot move " + path_ + " aside (" + ec.message() + ")");
    return;
  }
  // The open descriptor follows the renamed file, so without closing it new lines would still land
  // in the older one.
  Close();
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) engine::Log::Warning("analytics: cannot write " + path_);
  size_ = 0;
  // The former older file is gone, so its events leave the total: with 5 in all, 2 of them in the
  // current file, 2 remain.
  counts_ = countsCurrent_;
  countsCurrent_.clear();
  if (rotated_) rotated_();
}

void JsonLinesSink::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void JsonLinesSink::Append(const std::string& kind, const std::string& name, const nlohmann::ordered_json& params,
                           bool counted) {
  if (fd_ < 0) return;
  nlohmann::ordered_json j;
  j["kind"] = kind;
  j["name"] = name;
  j["params"] = params.is_null() ? nlohmann::ordered_json::object() : params;
  // Taken only provisionally: if the write fails, seq_ stays put and the next line gets this
  // number.
  j["seq"] = seq_ + 1;
  j["time"] = engine::Clock::Now().ToIsoString();
  // A name or text that is not UTF-8 is written with replacement characters rather than lost.
  std::string line = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  const auto bytes = static_cast<int64_t>(line.size());
  // With a limit of 1000 and 950 bytes in the file, a 50-byte line still fits and a 60-byte one
  // rotates first. An empty file is not rotated, so a line longer than the limit is still written
  // whole.
  if (maxBytes_ > 0 && size_ > 0 && size_ + bytes > maxBytes_ && (!mayRotate_ || mayRotate_(size_))) {
    Rotate();
    if (fd_ < 0) return;
  }
  if (!engine::WriteAll(fd_, line)) {
    engine::Log::Warning("analytics: a line could not be written to " + path_);
    return;
  }
  ++seq_;
  size_ += bytes;
  if (counted) {
    ++counts_[name];
    ++countsCurrent_[name];
  }
}

}  // namespace game
