// The analytics' cost on the main thread: one report (a JSON line appended to its file), alone,
// with the collector sender running beside it against a local collector that answers, and with
// one that stalls every post (the sender's thread waits on the network the whole time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "game/services/AnalyticsSender.h"
#include "game/services/HttpCollectorTransport.h"
#include "game/services/LocalAnalytics.h"
#include "tests/game/services/CollectorServer.h"

namespace {

using game::AnalyticsSender;
using game::LocalAnalytics;
using gametest::CollectorServer;

enum class Collector { None, Answers, Stalls };

void Report(benchmark::State& state, Collector mode) {
  auto dir = std::filesystem::temp_directory_path() / ("pt-bench-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  LocalAnalytics analytics;
  analytics.Open(dir.string());
  std::unique_ptr<CollectorServer> collector;
  std::unique_ptr<AnalyticsSender> sender;
  if (mode != Collector::None) {
    collector = std::make_unique<CollectorServer>();
    if (mode == Collector::Stalls) {
      collector->SetStall(std::chrono::milliseconds(60000));
      collector->Script(std::vector<CollectorServer::Answer>(100000, CollectorServer::Answer::Stall));
    }
    AnalyticsSender::Options o;
    o.batchSize = 50;
    o.retryMinSeconds = 0.01;
    o.retryMaxSeconds = 0.1;
    sender = std::make_unique<AnalyticsSender>(
        (dir / "analytics").string(), std::vector<std::string>{"app", "game", "attribution"}, o,
        std::make_unique<game::HttpCollectorTransport>(collector->url(), 0.5));
    AnalyticsSender* s = sender.get();
    analytics.SetOnAppend([s] { s->Kick(); });
    sender->Start();
  }
  int i = 0;
  for (auto _ : state) {
    analytics.LogEvent("button_click", {{"button_name", "Button_StartGame"}, {"i", ++i}});
  }
  state.SetItemsProcessed(state.iterations());
  if (sender) sender->Stop();
  if (collector) collector->Release();
  sender.reset();
  collector.reset();
  analytics.Close();
  std::filesystem::remove_all(dir);
}

void BM_ReportAlone(benchmark::State& state) { Report(state, Collector::None); }
void BM_ReportWithSender(benchmark::State& state) { Report(state, Collector::Answers); }
void BM_ReportWithStalledCollector(benchmark::State& state) { Report(state, Collector::Stalls); }

BENCHMARK(BM_ReportAlone)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportWithSender)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportWithStalledCollector)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
