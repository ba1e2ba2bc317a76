/*
 * Sends log lines either to stderr or to a capture. Info, Warning and Error all go through Write,
 * which hands the line to the innermost live LogCapture, if there is one, and otherwise prints it
 * subject to the quiet and verbose flags.
 */
#include "engine/platform/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogCapture* g_capture = nullptr;
bool g_verbose = false;
bool g_quiet = false;
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetVerbose(bool verbose) { g_verbose = verbose; }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

void Log::Write(LogLevel level, std::string_view text) {
  // Stored before the filters below, so a capture also gets info lines that would not be printed.
  if (g_capture) g_capture->lines_.push_back({level, std::string(text)});
  if (g_quiet || g_capture) return;
  if (level == LogLevel::Info && !g_verbose) return;
  const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
}

// Captures nest by remembering the one before, so they must be destroyed in reverse order of
// creation.
LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
