#pragma once
// PlayerPrefs: stored settings (32-bit integers and strings by key) in one JSON file, prefs.json, in
// the data folder. Reads come from an in-memory mirror; every change is written at once and
// atomically (temp file in the same folder, fsync, rename, fsync of the folder), so a crash never
// leaves a torn file. Until Open() is called the store lives in memory only.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  /// Uses `dir`/prefs.json from now on (the folder is created if missing) and loads it. A missing
  /// file is an empty store; an unreadable or malformed one is moved aside as
  /// prefs.json.corrupt-<timestamp>, logged as an error, and the store starts empty. False (with an
  /// error line) when the folder cannot be created or read; the store then stays in memory.
  static bool Open(const std::string& dir);
  /// Reads the file again, as a new process would.
  static bool Reload();
  /// Back to an empty in-memory store with no file (tests).
  static void Close();
  /// The file in use; empty when in memory only.
  static const std::string& path();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Changes are already on disk; kept for callers that expect it.
  static void Save() {}

  /// Every key, sorted.
  static std::vector<std::string> Keys();
  /// Every stored setting, key to value (numbers and strings).
  static nlohmann::json ToJson();

  /// Called after each successful write of the file (the browser build copies the data folder to
  /// its persistent storage then); null for none.
  using WriteHook = void (*)();
  static void SetAfterWrite(WriteHook hook);
};

}  // namespace engine
