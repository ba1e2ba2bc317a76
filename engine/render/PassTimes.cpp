/*
 * Sums wall and thread CPU milliseconds per named pass in one static Sums and prints the means.
 * Mark charges the time since the previous Mark to the pass it names, so it belongs at the end of
 * a pass; EndFrame divides the sums by the frame count and clears them.
 */
#include "engine/render/PassTimes.h"

#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Pass {
  const char* name;
  double wall, cpu;
};

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Sums {
  std::vector<Pass> passes;  // in the order first marked
  double lastCpu = ThreadCpuMs();
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  int frames = 0;
};

Sums& S() {
  static Sums s;
  return s;
}

}  // namespace

bool PassTimes::enabled() {
  static const bool on = [] {
    const char* v = std::getenv("PT_PASS_TIMES");
    return v && std::strcmp(v, "0") != 0;
  }();
  return on;
}

void PassTimes::Mark(const char* name) {
  if (!enabled()) return;
  auto& s = S();
  // Read before glFinish, so the CPU time spent waiting is not charged to the pass.
  const double cpuNow = ThreadCpuMs();
  const double cpu = cpuNow - s.lastCpu;
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - s.last).count();
  s.last = now;
  // Read again after the wait, which keeps it out of the next pass too.
  s.lastCpu = ThreadCpuMs();
  for (Pass& p : s.passes)
    if (std::strcmp(p.name, name) == 0) {
      p.wall += ms;
      p.cpu += cpu;
      return;
    }
  // Keeps the pointer, not a copy, so the name must outlive the sums.
  s.passes.push_back({name, ms, cpu});
}

void PassTimes::EndFrame() {
  if (!enabled()) return;
  auto& s = S();
  if (++s.frames < 120) return;
  std::string line = "pass times (ms a frame, wall/main-thread cpu):";
  double sum = 0.0, cpuSum = 0.0;
  for (Pass& p : s.passes) {
    char part[96];
    std::snprintf(part, sizeof part, " %s %.2f/%.2f", p.name, p.wall / s.frames, p.cpu / s.frames);
    line += part;
    sum += p.wall;
    cpuSum += p.cpu;
    p.wall = p.cpu = 0.0;
  }
  std::fprintf(stderr, "%s = %.2f/%.2f\n", line.c_str(), sum / s.frames, cpuSum / s.frames);
  s.frames = 0;
}

}  // namespace engine
