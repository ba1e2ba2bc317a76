/*
 * Measures frames and sums them up per phase. FrameDone takes the wall and CPU time since its
 * previous call and passes them to Record, which files them under the current phase and in a
 * rolling window of about a second. Phases and Recent turn those samples into figures, and Report
 * prints them as a table. The state is one unlocked static and the CPU clock is the calling
 * thread's, so FrameDone belongs on one thread.
 */
#include "engine/platform/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <utility>

namespace engine {

namespace {

struct Samples {
  std::vector<float> frameMs;
  double cpuMsTotal = 0;
};

// The map sorts by name, so order keeps the sequence in which phases first appeared. recentMs must
// stay the sum of the frame times in recent.
struct State {
  bool on = false;
  std::function<std::string()> provider;
  std::vector<std::string> order;
  std::map<std::string, Samples> phases;
  std::deque<std::pair<float, float>> recent;  // (frame ms, cpu ms) of about the last second
  float recentMs = 0;
  bool started = false;
  std::chrono::steady_clock::time_point lastWall;
  double lastCpuMs = 0;
};

State& S() {
  static State s;
  return s;
}

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The nearest-rank percentile of sorted values.
double Percentile(const std::vector<float>& sorted, double p) {
  if (sorted.empty()) return 0;
  // Adding just under 1 and truncating rounds up without bumping whole products: for p = 0.5, 4
  // samples give 2.999999 and rank 2, 5 samples give 3.499999 and rank 3.
  size_t rank = static_cast<size_t>(p * static_cast<double>(sorted.size()) + 0.999999);
  rank = std::clamp<size_t>(rank, 1, sorted.size());
  return sorted[rank - 1];
}

// Takes the samples by value because it sorts them; the stored ones keep their order.
FrameStats::Phase Summarise(std::string name, std::vector<float> ms, double cpuTotal) {
  FrameStats::Phase p;
  p.name = std::move(name);
  p.frames = static_cast<int64_t>(ms.size());
  std::sort(ms.begin(), ms.end());
  p.medianMs = Percentile(ms, 0.5);
  p.p99Ms = Percentile(ms, 0.99);
  p.cpuMs = ms.empty() ? 0 : cpuTotal / static_cast<double>(ms.size());
  return p;
}

}  // namespace

void FrameStats::SetPhaseProvider(std::function<std::string()> provider) { S().provider = std::move(provider); }
void FrameStats::Enable(bool on) { S().on = on; }
bool FrameStats::enabled() { return S().on; }

void FrameStats::FrameDone() {
  State& s = S();
  if (!s.on) return;
  const auto now = std::chrono::steady_clock::now();
  const double cpu = ThreadCpuMs();
  // The first call has no earlier one to measure from, so it only sets the starting point.
  if (s.started)
    Record(CurrentPhase(), std::chrono::duration<float, std::milli>(now - s.lastWall).count(),
           static_cast<float>(cpu - s.lastCpuMs));
  s.started = true;
  s.lastWall = now;
  s.lastCpuMs = cpu;
}

void FrameStats::Record(const std::string& phase, float frameMs, float cpuMs) {
  State& s = S();
  auto [it, added] = s.phases.try_emplace(phase);
  if (added) s.order.push_back(phase);
  it->second.frameMs.push_back(frameMs);
  it->second.cpuMsTotal += cpuMs;
  s.recent.emplace_back(frameMs, cpuMs);
  s.recentMs += frameMs;
  // At a steady 16 ms the 63rd frame makes 1008 ms and pushes the oldest out, leaving 62. The
  // newest frame stays even if it alone took longer than a second.
  while (s.recent.size() > 1 && s.recentMs > 1000.f) {
    s.recentMs -= s.recent.front().first;
    s.recent.pop_front();
  }
}

std::string FrameStats::CurrentPhase() { return S().provider ? S().provider() : std::string("frame"); }

std::vector<FrameStats::Phase> FrameStats::Phases() {
  std::vector<Phase> out;
  for (const auto& name : S().order) {
    const Samples& smp = S().phases[name];
    out.push_back(Summarise(name, smp.frameMs, smp.cpuMsTotal));
  }
  return out;
}

FrameStats::Phase FrameStats::Recent() {
  std::vector<float> ms;
  double cpu = 0;
  for (auto& [f, c] : S().recent) {
    ms.push_back(f);
    cpu += c;
  }
  return Summarise("recent", std::move(ms), cpu);
}

std::string FrameStats::Report() {
  std::string out = "frame statistics (ms)\n";
  char line[256];
  std::snprintf(line, sizeof line, "%-40s %8s %8s %8s %8s %7s\n", "phase", "frames", "median", "p99", "cpu", "fps");
  out += line;
  for (const Phase& p : Phases()) {
    // The fps column comes from the median, not the mean: 20 ms shows as 50.0.
    std::snprintf(line, sizeof line, "%-40s %8lld %8.2f %8.2f %8.2f %7.1f\n", p.name.c_str(),
                  static_cast<long long>(p.frames), p.medianMs, p.p99Ms, p.cpuMs,
                  p.medianMs > 0 ? 1000.0 / p.medianMs : 0.0);
    out += line;
  }
  return out;
}

void FrameStats::Reset() {
  // The provider and the on switch are settings, not samples, so they outlive the reset.
  auto provider = std::move(S().provider);
  const bool on = S().on;
  S() = State{};
  S().provider = std::move(provider);
  S().on = on;
}

}  // namespace engine
