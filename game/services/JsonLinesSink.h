#pragma once
// JsonLinesSink: one analytics service's local record, a file of one JSON object a line
// ({kind, name, params, seq, time}). Each line goes out in a single append, so a reader (the
// collector sender) sees only whole lines, and a kill loses at most the line being written: a torn
// last line is cut off when the file is opened again. Past a size the file is renamed PATH.1 (the
// older .1 goes) and a new one begun, its numbering going on: the record keeps at most about twice
// that size on disk.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class JsonLinesSink {
 public:
  JsonLinesSink() = default;
  ~JsonLinesSink();
  JsonLinesSink(const JsonLinesSink&) = delete;
  JsonLinesSink& operator=(const JsonLinesSink&) = delete;

  /// Opens (creating the folder and file) and reads where the numbering stands; false when the
  /// file cannot be written (appends are then dropped).
  bool Open(const std::string& path);
  void Close();
  const std::string& path() const { return path_; }

  /// Appends one line; `counted` lines add to counts() under `name`.
  void Append(const std::string& kind, const std::string& name, const nlohmann::ordered_json& params, bool counted);

  int64_t lastSeq() const { return seq_; }
  /// Events by name in both files.
  const std::map<std::string, int>& counts() const { return counts_; }

  /// A line that would take the file past `maxBytes` (0: never) first moves it to PATH.1, if
  /// `mayRotate` (when set) agrees for the file's size; `rotated` runs after a move.
  void SetRotation(int64_t maxBytes, std::function<bool(int64_t size)> mayRotate = nullptr,
                   std::function<void()> rotated = nullptr);
  static std::string OlderPath(const std::string& path) { return path + ".1"; }

  /// Kinds that are events (counted); the others set state (screen, user id, user property).
  static bool IsEventKind(const std::string& kind);

 private:
  std::string path_;
  int fd_ = -1;
  int64_t seq_ = 0;
  int64_t size_ = 0;  // bytes of whole lines in the file
  std::map<std::string, int> counts_, countsCurrent_;  // both files; the current one
  int64_t maxBytes_ = 0;
  std::function<bool(int64_t size)> mayRotate_;
  std::function<void()> rotated_;

  /// Reads a file's whole lines into the numbering and `into`; returns the bytes they take.
  std::uintmax_t Read(const std::string& path, std::map<std::string, int>* into, std::map<std::string, int>* also);
  void Rotate();
};

}  // namespace game
