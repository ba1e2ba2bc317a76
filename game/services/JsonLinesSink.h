#pragma once
// JsonLinesSink: one analytics service's local record, a file of one JSON object a line
// ({kind, name, params, seq, time}). Each line goes out in a single append, so a reader (the
// collector sender) sees only whole lines, and a kill loses at most the line being written: a torn
// last line is cut off when the file is opened again.
#include <cstdint>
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
  const std::map<std::string, int>& counts() const { return counts_; }

  /// Kinds that are events (counted); the others set state (screen, user id, user property).
  static bool IsEventKind(const std::string& kind);

 private:
  std::string path_;
  int fd_ = -1;
  int64_t seq_ = 0;
  std::map<std::string, int> counts_;
};

}  // namespace game
