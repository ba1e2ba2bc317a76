#pragma once
// ScriptRunner: runs an automation script, one command a line, '#' starts a comment (at the start
// of a word, outside double quotes). Time advances only through commands. Any failure reports
// "script:LINE: message" on stderr and the run ends with exit code 1.
//
// Built-in commands: frames N, wait S, down [X Y], up, hold S [X Y], key K, background S, quit,
// restart, clock TEXT, dump FILE, expect PATH VALUE. Other areas add theirs with RegisterCommand.
// A release (up, the end of hold) is seen by the game in the next frame a command advances.
// A run has a time limit (an hour of 1/60 s frames by default): past it, or given a command that
// alone would go past it, the run fails at that line.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Thrown by ScriptContext::Fail; the runner prefixes "script:LINE: ".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What the runner needs from the app loop.
struct ScriptHost {
  /// One frame (events, input, tick, present); false once the app must end (window closed, quit).
  std::function<bool()> step;
  /// A new process on the same data folder; throws ScriptError on failure.
  std::function<void()> restart;
};

/// Handed to every command: advance time, drive the pointer, fail.
class ScriptContext {
 public:
  ScriptContext(ScriptHost& host, int line, std::string command, std::string rest)
      : host_(host), line_(line), command_(std::move(command)), rest_(std::move(rest)) {}

  int line() const { return line_; }
  const std::string& command() const { return command_; }
  /// The raw text after the command word, trimmed.
  const std::string& rest() const { return rest_; }

  /// Advances n frames of 1/60 s.
  void Frames(int n);
  /// Advances until `seconds` of scaled game time have passed (fails if game time stands still).
  void Seconds(double seconds);
  /// Checks `done` before every frame; advances until it holds (true) or `maxSeconds` of game time
  /// have passed (false).
  bool AdvanceUntil(const std::function<bool()>& done, double maxSeconds);

  /// Primary pointer in window pixels (the game sees it in the next frame).
  void PointerDown(float x, float y);
  void PointerMove(float x, float y);
  void PointerUp();
  /// A new process on the same data folder (the host's restart).
  void Restart();

  [[noreturn]] void Fail(const std::string& message) const;
  /// A word of the script as an error line shows it: control bytes and invalid UTF-8 as \xNN, cut
  /// at about 80 characters.
  static std::string Word(std::string_view word);
  /// Parse helpers that Fail with "COMMAND: expected WHAT, got 'WORD'".
  double Number(const std::string& word, const char* what) const;
  int Int(const std::string& word, const char* what) const;

  /// True once the app asked to end; further commands are skipped and the run ends cleanly.
  bool ended() const { return ended_; }

 private:
  friend class ScriptRunner;
  bool Step();
  ScriptHost& host_;
  int line_;
  std::string command_;
  std::string rest_;
  bool ended_ = false;
};

class ScriptRunner {
 public:
  using Args = std::vector<std::string>;
  using Handler = std::function<void(const Args& args, ScriptContext& ctx)>;

  /// Adds a command, or replaces the handler of one with that name. Built-ins can be replaced too.
  static void RegisterCommand(std::string name, Handler handler);
  static bool HasCommand(std::string_view name);

  /// Runs the script text; returns the exit code (0, or 1 after printing "script:LINE: message").
  static int Run(std::string_view text, ScriptHost& host);
  /// Reads and runs a script file; 1 with a message when it cannot be read.
  static int RunFile(const std::string& path, ScriptHost& host);

  static constexpr double kDefaultTimeLimit = 3600.0;
  /// Frames (of 1/60 s) a run may advance in all, in seconds; a command asking for more fails at once.
  static void SetTimeLimit(double seconds);
  static double timeLimit();

  /// The last failure line ("script:LINE: message"), empty when none; for tests.
  static const std::string& lastError();

  /// Splits one line into the command word and its arguments, comments removed ("" when blank).
  static Args SplitLine(std::string_view line, std::string* rest = nullptr);
};

}  // namespace engine
