/*
 * Executes a script text line by line: each line is split into words, the first word picks a
 * handler from a command table, and the handler drives the app through a ScriptContext made for
 * that line. Handlers let game time pass with Frames, Seconds or AdvanceUntil, which all go
 * through Step, where the host runs one frame and a budget for the whole run is charged. Control
 * leaves a handler early by exception: ScriptEnd ends the run with code 0, a std::exception
 * becomes the stored error line and code 1. Command table, budget and last error are
 * function-local statics that outlive a run; Run clears only the error and the frame count.
 */
#include "engine/automation/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/automation/Snapshot.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"

namespace engine {

namespace {

// Unwinds a command when the app ends under it (window closed, quit): not a failure.
struct ScriptEnd {};

using Json = nlohmann::ordered_json;

std::string& LastError() {
  static std::string e;
  return e;
}

struct Budget {
  // Seconds of 1/60 s frames, not wall time.
  double limit = ScriptRunner::kDefaultTimeLimit;
  long long frames = 0;  // advanced by this run
};

Budget& RunBudget() {
  static Budget b;
  return b;
}

// What one frame costs the budget, whatever the time scale: 60 frames are charged as one second.
constexpr double kFrame = 1.0 / 60.0;

std::string SecondsText(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", s);
  return buf;
}

// Length of the UTF-8 sequence at `i`, or 0 when it is not a valid one.
size_t Utf8Length(std::string_view t, size_t i) {
  const auto b = static_cast<unsigned char>(t[i]);
  // The top bits of the lead byte give the length. 0xC3 >> 5 is 6, so two bytes; a stray
  // continuation byte such as 0x80 fits no pattern and gives 0.
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  // Must come before the loop, which reads the n - 1 bytes after `i`.
  if (n == 0 || i + n > t.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return 0;
  if (n == 2 && b < 0xC2) return 0;  // overlong
  if (n == 3) {
    const auto b1 = static_cast<unsigned char>(t[i + 1]);
    if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0)) return 0;  // overlong, surrogate
  }
  if (n == 4) {
    const auto b1 = static_cast<unsigned char>(t[i + 1]);
    // F0 followed by a byte below 0x90 is overlong, and anything above F4 8F lies past U+10FFFF,
    // the last code point.
    if ((b == 0xF0 && b1 < 0x90) || b > 0xF4 || (b == 0xF4 && b1 >= 0x90)) return 0;
  }
  return n;
}

// Control bytes and invalid UTF-8 as \xNN, so an error line never carries raw bytes to a terminal.
std::string Escaped(std::string_view t, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < t.size();) {
    // Counts characters of the input, not of the output: an escaped byte counts as one but prints
    // as four, so the result can be longer than maxChars.
    if (chars >= maxChars) {
      out += "...";
      break;
    }
    const auto b = static_cast<unsigned char>(t[i]);
    const size_t n = Utf8Length(t, i);
    if (n == 0 || b < 0x20 || b == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      out += buf;
      // Only one byte is consumed after a bad sequence, so decoding resumes at the next byte and a
      // valid character behind a broken one survives.
      i += 1;
    } else {
      out.append(t.substr(i, n));
      i += n;
    }
    ++chars;
  }
  return out;
}

std::string_view TrimView(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
  return t;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Where the comment starts: a '#' at the start of a word, outside double quotes.
size_t CommentStart(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    // `a#b` keeps its '#', while `a #b` is cut before it. A quote left open hides each '#' that
    // follows.
    if (line[i] == '#' && !quoted && (i == 0 || IsBlank(line[i - 1]))) return i;
  }
  return line.size();
}

// Integers are compared exactly, because a double cannot hold every 64-bit value. Mixed signs are
// common: the JSON parser stores 5 as unsigned, while a C++ int of 5 is stored as signed.
bool NumberEqual(const Json& a, const Json& b) {
  if (a.is_number_integer() && b.is_number_integer()) {
    if (a.is_number_unsigned() || b.is_number_unsigned()) {
      if (a.is_number_unsigned() && b.is_number_unsigned()) return a.get<uint64_t>() == b.get<uint64_t>();
      const Json& s = a.is_number_unsigned() ? b : a;
      const Json& u = a.is_number_unsigned() ? a : b;
      // The sign is tested first, as the cast would turn -1 into 18446744073709551615 and could
      // match that value.
      return s.get<int64_t>() >= 0 && static_cast<uint64_t>(s.get<int64_t>()) == u.get<uint64_t>();
    }
    return a.get<int64_t>() == b.get<int64_t>();
  }
  // Game values are floats widened to doubles: compare to a millionth, relative above 1.
  const double x = a.get<double>(), y = b.get<double>();
  // 1000.0005 against 1000 is allowed a difference of about 0.001 and matches; 0.0005 against 0
  // keeps scale 1, is allowed 0.000001 and does not.
  const double scale = std::max({1.0, std::fabs(x), std::fabs(y)});
  return std::fabs(x - y) <= 1e-6 * scale;
}

// Walks both values together so that the number tolerance reaches into nested arrays and objects,
// which a plain == would compare exactly. Object members are matched by key, so their order does
// not matter.
bool JsonEqual(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return NumberEqual(a, b);
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!JsonEqual(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    // The sizes are equal, so finding each key of `a` in `b` also rules out extra keys in `b`.
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !JsonEqual(it.value(), b[it.key()])) return false;
    return true;
  }
  return a == b;
}

bool ValueMatches(const Json& actual, std::string_view text) {
  // The last argument makes bad JSON come back as a discarded value instead of an exception, since
  // a bare word is legal here.
  Json expected = Json::parse(text, nullptr, false);
  if (!expected.is_discarded() && JsonEqual(actual, expected)) return true;
  // A string compares with the words as written too (`expect state Lobby`, `expect labels[0] 100`).
  return actual.is_string() && actual.get_ref<const std::string&>() == text;
}

std::string Shown(const Json& j) {
  // With the replace handler, invalid UTF-8 in a game string does not make dump throw, which would
  // hide the real mismatch.
  std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  // Cuts by bytes and may split a character; Run passes the message through Escaped, which prints
  // the leftover bytes as \xNN.
  if (s.size() > 200) s = s.substr(0, 197) + "...";
  return s;
}

std::map<std::string, ScriptRunner::Handler, std::less<>> Builtins();

// Filled with the built-ins on first use, so a command registered before any run, even from a
// static initialiser, is added to them or replaces one. std::less<> lets a string_view be looked
// up without building a string.
std::map<std::string, ScriptRunner::Handler, std::less<>>& Commands() {
  static auto m = Builtins();
  return m;
}

void NoArgs(const ScriptRunner::Args& a, ScriptContext& ctx) {
  if (!a.empty()) ctx.Fail(ctx.command() + ": takes no arguments");
}

void OneArg(const ScriptRunner::Args& a, ScriptContext& ctx, const char* what) {
  if (a.size() != 1) ctx.Fail(ctx.command() + ": expected " + what);
}

double NonNegative(const std::string& word, ScriptContext& ctx, const char* what) {
  // Number has already refused infinity and NaN, so only the sign is left to check.
  double v = ctx.Number(word, what);
  if (v < 0) ctx.Fail(ctx.command() + ": " + what + " must be 0 or more, got " + ScriptContext::Word(word));
  return v;
}

// `down` / `hold` position: none (screen centre) or X Y inside the screen.
void PointAt(const ScriptRunner::Args& a, size_t from, ScriptContext& ctx, float& x, float& y) {
  x = Screen::width() * 0.5f;
  y = Screen::height() * 0.5f;
  // `from` is the index where the position would start: 0 for `down`, 1 for `hold`, whose first
  // word is the seconds.
  if (a.size() == from) return;
  if (a.size() != from + 2) ctx.Fail(ctx.command() + ": expected X Y in pixels, or nothing for the screen centre");
  double px = ctx.Number(a[from], "X in pixels"), py = ctx.Number(a[from + 1], "Y in pixels");
  // The far edges count as inside, so X may equal the width. The test runs on the doubles, before
  // they are narrowed to float.
  if (px < 0 || py < 0 || px > Screen::width() || py > Screen::height())
    ctx.Fail(ctx.command() + ": point " + ScriptContext::Word(a[from]) + " " + ScriptContext::Word(a[from + 1]) +
             " is outside the " +
             std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + " screen");
  x = static_cast<float>(px);
  y = static_cast<float>(py);
}

// Handlers get the words after the command, so a[0] is the first argument. Fail throws, so the
// code after a check can rely on what was checked.
std::map<std::string, ScriptRunner::Handler, std::less<>> Builtins() {
  std::map<std::string, ScriptRunner::Handler, std::less<>> m;
  m["frames"] = [](const ScriptRunner::Args& a, ScriptContext& ctx) {
    OneArg(a, ctx, "a number of frames");
    int n = ctx.Int(a[0], "a whole number of frames");
    if (n < 0) ctx.Fail("frames: expected 0 or more frames, got " + ScriptContext::Word(a[0]));
    ctx.Frames(n);
  };
  m["wait"] = [](const ScriptRunner::Args& a, ScriptContext& ctx) {
    OneArg(a, ctx, "seconds");
    ctx.Seconds(NonNegative(a[0], ctx, "seconds"));
  };
  m["down"] = [](const ScriptRunner::Args& a, ScriptContext& ctx) {
    float x, y;
    PointAt(a, 0, ctx, x, y);
    ctx.PointerDown(x, y);
  };
  m["up"] = [](const ScriptRunner::Args& a, ScriptContext& ctx) {
    NoArgs(a, ctx);
    ctx.PointerUp();
  };
  m["hold"] = [](const ScriptRunner::Args& a, ScriptContext& ctx) {
    if (a.empty()) ctx.Fail("hold: expected seconds");
    double s = NonNegative(a[0], ctx, "seconds");
    float x, y;
    PointAt(a, 1, ctx, x, y);
    // Pressed only after all arguments are checked, so a bad position fails without a press.
    ctx.PointerDown(x, y);
    ctx.Seconds(s);
    ctx.PointerUp();
  };
  m["key"] = [](const ScriptRunner::Args& a, ScriptContext& ctx) {
    OneArg(a, ctx, "a key name (W, P, M, SPACE, ESCAPE...)");
    auto k = Input::KeyFromName(a[0]);
    if (!k) ctx.Fail("key: unknown key '" + ScriptContext::Word(a[0]) + "'");
    Input::KeyDown(*k);
    // A whole frame runs between press and release, so the game has a tick in which the key is
    // down.
    ctx.Frames(1);
    Input::KeyUp(*k);
  };
  m["background"] = [](const ScriptRunner::Args& a, ScriptContext& ctx) {
    OneArg(a, ctx, "seconds");
    double s = NonNegative(a[0], ctx, "seconds");
    // The clock counts whole seconds of a calendar: past a century away it would overflow.
    constexpr double kMaxAway = 100.0 * 365.25 * 24 * 3600;
    // Refused before anything changes, so a failing command leaves input, focus and clock as they
    // were.
    if (s > kMaxAway) ctx.Fail("background: at most " + SecondsText(kMaxAway) + " seconds away, got " + ScriptContext::Word(a[0]));
    Input::ReleaseAll();  // the system cancels touches when the app leaves
    Application::SetFocused(false);
    Application::SetPaused(true);
    // The clock jumps while the app is paused and no frame runs, so time away costs nothing of the
    // run's limit.
    Clock::Advance(s);
    Application::SetPaused(false);
    Application::SetFocused(true);
  };
  m["quit"] = [](const ScriptRunner::Args& a, ScriptContext& ctx) {
    NoArgs(a, ctx);
    Application::Quit();
    // Unwinds to Run at once, so no later line is executed.
    throw ScriptEnd{};
  };
  m["clock"] = [](const ScriptRunner::Args&, ScriptContext& ctx) {
    // Reads the raw rest of the line, because the blank between date and time would split it into
    // two words.
    auto t = DateTime::Parse(ctx.rest());
    if (!t) ctx.Fail("clock: cannot read '" + ScriptContext::Word(ctx.rest()) + "' as MM/dd/yyyy HH:mm:ss");
    Clock::Set(*t);
  };
  m["dump"] = [](const ScriptRunner::Args&, ScriptContext& ctx) {
    std::string path = ctx.rest();
    // A name with blanks may be quoted; the rest of the line is the name either way.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    if (path.empty()) ctx.Fail("dump: expected a file name");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << Snapshot::Take().dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
    // Closing flushes the stream, so a late write error shows up in the test below. A failed open
    // ends there too.
    out.close();
    if (!out) ctx.Fail("dump: cannot write " + path + ": " + std::strerror(errno));
  };
  m["expect"] = [](const ScriptRunner::Args&, ScriptContext& ctx) {
    // Works on the raw text because SplitLine drops the quotes, which both a quoted key in the
    // path and a JSON string value need.
    std::string_view rest = ctx.rest();
    size_t i = 0;
    bool quoted = false;
    // The path ends at the first blank outside quotes: `prefs["a b"] 5` gives the path `prefs["a
    // b"]` and the value `5`. The value is all that follows, blanks included.
    while (i < rest.size() && (quoted || !IsBlank(rest[i]))) {
      if (rest[i] == '"') quoted = !quoted;
      ++i;
    }
    std::string path(rest.substr(0, i));
    std::string value(TrimView(rest.substr(i)));
    if (path.empty() || value.empty()) ctx.Fail("expect: expected PATH VALUE");
    std::string why;
    auto actual = Snapshot::Lookup(Snapshot::Take(), path, &why);
    if (!actual) ctx.Fail("expect " + path + ": " + why);
    if (!ValueMatches(*actual, value)) ctx.Fail("expect " + path + ": got " + Shown(*actual) + ", expected " + value);
  };
  m["restart"] = [](const ScriptRunner::Args& a, ScriptContext& ctx) {
    NoArgs(a, ctx);
    ctx.Restart();
  };
  return m;
}

}  // namespace

// Runs one frame and charges it to the run. It returns true or throws, so callers need not test
// the result.
bool ScriptContext::Step() {
  Budget& budget = RunBudget();
  // Checked before the frame: with a limit of 1 s, 60 frames run and the 61st call fails. The 1e-9
  // absorbs rounding in the product.
  if (static_cast<double>(budget.frames) * kFrame >= budget.limit - 1e-9)
    Fail(command_ + ": the script ran into its time limit of " + SecondsText(budget.limit) + " s (--script-limit S)");
  ++budget.frames;
  // A host without a step function is treated like an app that has ended.
  if (!host_.step || !host_.step()) {
    ended_ = true;
    throw ScriptEnd{};
  }
  return true;
}

// Leaves the budget alone, so frames before and after a restart count against the same limit.
void ScriptContext::Restart() {
  if (!host_.restart) Fail("restart: not available here");
  host_.restart();
}

// A command that alone asks for more than the whole run may take fails before it starts.
static void WithinLimit(const ScriptContext& ctx, double seconds) {
  // Compares with the whole limit, not with what is left of it. With 3600 s allowed and 3000 s
  // used, `frames 60000` (1000 s) passes here and fails in Step after another 36000 frames.
  const double limit = RunBudget().limit;
  if (seconds > limit + 1e-9)
    ctx.Fail(ctx.command() + ": at most " + SecondsText(limit) + " s of game time in one command (--script-limit S), got " +
             SecondsText(seconds));
}

void ScriptContext::Frames(int n) {
  WithinLimit(*this, static_cast<double>(n) * kFrame);
  for (int i = 0; i < n; ++i) Step();
}

void ScriptContext::Seconds(double seconds) {
  // The condition never holds, so running out of time is the normal end and the false result is
  // dropped.
  AdvanceUntil([] { return false; }, seconds);
}

bool ScriptContext::AdvanceUntil(const std::function<bool()>& done, double maxSeconds) {
  WithinLimit(*this, maxSeconds);
  const double start = Time::timeAsDouble();
  int stalled = 0;
  for (;;) {
    // Tested before the time, so a condition that already holds returns true without a frame, even
    // when maxSeconds is 0.
    if (done && done()) return true;
    // Frame times add up with rounding errors; without the margin a wait could take one frame too
    // many.
    if (Time::timeAsDouble() - start >= maxSeconds - 1e-6) return false;
    const double before = Time::timeAsDouble();
    Step();
    // Counts frames in a row without progress. One frame that moves game time sets it back to 0,
    // so a short pause in the game is tolerated.
    stalled = Time::timeAsDouble() > before ? 0 : stalled + 1;
    // A time scale of 0 would wait forever.
    if (stalled >= 600) Fail(command_ + ": game time stands still (time scale 0) for 600 frames");
  }
}

void ScriptContext::PointerDown(float x, float y) { Input::PointerDown(x, y, 0); }
void ScriptContext::PointerMove(float x, float y) { Input::PointerMove(x, y); }
void ScriptContext::PointerUp() { Input::PointerUp(0); }

void ScriptContext::Fail(const std::string& message) const { throw ScriptError(message); }

std::string ScriptContext::Word(std::string_view word) { return Escaped(word, 80); }

// Step reads the limit anew for each frame, so a change counts at once, and it stays for later
// runs.
void ScriptRunner::SetTimeLimit(double seconds) { RunBudget().limit = seconds; }
double ScriptRunner::timeLimit() { return RunBudget().limit; }

double ScriptContext::Number(const std::string& word, const char* what) const {
  double v = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // The whole word must be used up, so `1.5s` fails. from_chars also accepts `inf` and `nan`,
  // which the isfinite test refuses.
  if (ec != std::errc() || p != word.data() + word.size() || !std::isfinite(v))
    Fail(command_ + ": expected " + what + ", got '" + Word(word) + "'");
  return v;
}

int ScriptContext::Int(const std::string& word, const char* what) const {
  int v = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // `2.0` fails because parsing stops at the dot, and a value too large for int fails through
  // `ec`.
  if (ec != std::errc() || p != word.data() + word.size()) Fail(command_ + ": expected " + what + ", got '" + Word(word) + "'");
  return v;
}

void ScriptRunner::RegisterCommand(std::string name, Handler handler) { Commands()[std::move(name)] = std::move(handler); }

bool ScriptRunner::HasCommand(std::string_view name) { return Commands().find(name) != Commands().end(); }

const std::string& ScriptRunner::lastError() { return LastError(); }

// Quotes group text and are dropped from the words, even in the middle of one: `a"b c"d` is the
// single word `ab cd`. `rest` keeps them as typed. There is no escape for a quote character.
ScriptRunner::Args ScriptRunner::SplitLine(std::string_view line, std::string* rest) {
  line = line.substr(0, CommentStart(line));
  Args words;
  std::string cur;
  bool inWord = false, quoted = false;
  size_t restStart = std::string_view::npos;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      quoted = !quoted;
      // Starts a word even if nothing follows, so `""` gives an empty argument instead of none.
      inWord = true;
      continue;
    }
    if (!quoted && IsBlank(c)) {
      if (inWord) {
        words.push_back(cur);
        cur.clear();
        inWord = false;
        // Set once, at the blank that ends the command word; if the line ends with that word,
        // `rest` becomes empty.
        if (words.size() == 1) restStart = i;
      }
      continue;
    }
    cur += c;
    inWord = true;
  }
  // An open quote is no error: the last word then runs to the end of the line.
  if (inWord) words.push_back(cur);
  if (rest) *rest = restStart == std::string_view::npos ? "" : std::string(TrimView(line.substr(restStart)));
  return words;
}

int ScriptRunner::Run(std::string_view text, ScriptHost& host) {
  LastError().clear();
  RunBudget().frames = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark from some editors
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    // A last line without a newline ends with the text; `pos` then lands one past the end, which
    // stops the loop.
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    // Blank and comment lines count too, so the number in an error matches the one an editor
    // shows.
    ++lineNo;
    std::string rest;
    // A carriage return counts as a blank, so files with Windows line ends split the same way.
    Args args = SplitLine(line, &rest);
    if (args.empty()) {
      if (nl == text.size()) break;
      continue;
    }
    std::string cmd = args.front();
    args.erase(args.begin());
    ScriptContext ctx(host, lineNo, cmd, rest);
    try {
      // Looked up inside the try, so an unknown command is reported with its line like any other
      // failure.
      auto it = Commands().find(cmd);
      if (it == Commands().end()) ctx.Fail("unknown command '" + ScriptContext::Word(cmd) + "'");
      Handler handler = it->second;  // a command may register others
      handler(args, ctx);
    } catch (const ScriptEnd&) {
      return 0;
    } catch (const std::exception& e) {
      // Whatever a command quoted, the line carries no raw control bytes or broken UTF-8.
      LastError() = "script:" + std::to_string(lineNo) + ": " + Escaped(e.what(), 400);
      std::fprintf(stderr, "%s\n", LastError().c_str());
      return 1;
    }
    if (nl == text.size()) break;
  }
  return 0;
}

int ScriptRunner::RunFile(const std::string& path, ScriptHost& host) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // An empty file sets the fail bit on `text`, not on `in`, so it passes here and runs as a script
  // without commands.
  if (!in || in.bad()) {
    LastError() = "script:0: cannot read " + path + ": " + std::strerror(errno);
    std::fprintf(stderr, "%s\n", LastError().c_str());
    return 1;
  }
  return Run(text.str(), host);
}

}  // namespace engine
