#pragma once
// PlayerPrefs: stored settings (32-bit integers and strings by key) in one JSON file, prefs.json, in
// the data folder. Reads come from an in-memory mirror. Changes are gathered and written once, at the
// end of the frame (EndFrame), however many there were; the write is atomic (temp file in the same
// folder, fsync, rename, fsync of the folder), so a crash never leaves a torn file. The file it
// replaces is kept as prefs.json.bak. A write that fails (full disk, read-only folder) is reported
// once and tried again at the next change, pause and quit. Until Open() is called the store lives in
// memory only.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kBackupSuffix = ".bak";
  /// Far above any real save; a larger file is treated as corrupt.
  static constexpr size_t kMaxFileBytes = 16u << 20;

  /// Uses `dir`/prefs.json from now on (the folder is created if missing) and loads it. Temporary
  /// files left by a killed process are removed. A missing file is an empty store; an unreadable,
  /// malformed or oversized one is moved aside as prefs.json.corrupt-<timestamp>, logged as an
  /// error, and the backup of the last good file is used if there is one (else the store starts
  /// empty). False (with an error line) when the folder cannot be created or read; the store then
  /// stays in memory.
  static bool Open(const std::string& dir);
  /// Reads the file again, as a new process would (changes not yet written are dropped).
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
  /// The stored value as it is (a number or a string); null when absent.
  static const nlohmann::json* Find(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes pending changes now (pause, quit); after a failed write, tries again.
  static void Save();
  /// Once per frame: writes pending changes, unless the last write failed and nothing changed since.
  static void EndFrame();
  /// Changes wait to be written.
  static bool pending();
  /// The last write failed; stays true until a write succeeds.
  static bool writeFailing();

  /// Every key, sorted.
  static std::vector<std::string> Keys();
  /// Every stored setting, key to value (numbers and strings).
  static nlohmann::json ToJson();

  /// For a run that plays by itself (the bot): on, each write is held in memory instead, and what
  /// is held goes out (the last two texts, so the file and its backup end as if every write had been
  /// made) at a write once `every` has passed since the last time, and when it is turned off or the
  /// store is opened, reloaded or closed. Killed, such a run loses only what it held. A player's run
  /// keeps it off: every write is on disk as it is made.
  static void SetWriteBehind(bool on, std::chrono::milliseconds every = std::chrono::milliseconds{250});

  /// Called after each successful write of the file (the browser build copies the data folder to
  /// its persistent storage then); null for none.
  using WriteHook = void (*)();
  static void SetAfterWrite(WriteHook hook);
};

}  // namespace engine
