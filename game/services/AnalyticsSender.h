#pragma once
// AnalyticsSender: delivers the analytics files (app, game, attribution .jsonl) to a collector from
// a background thread, so that no frame ever waits on the network.
//
// - Each service's lines go in order, in batches of at most batchSize whole lines, posted as
//   {"service": NAME, "events": [line, ...]} with the idempotency key "NAME:FIRST-LAST" (the
//   lines' own sequence numbers).
// - What was delivered is an offset per file, saved atomically in sent.json beside the files after
//   every acknowledged batch, so a restart goes on where the last one stopped.
// - A refused, failed or timed-out post is tried again after a back-off that doubles from
//   retryMinSeconds up to retryMaxSeconds, and is reset by a success.
// - Delivery is at least once: a batch the collector took but whose answer was lost (a drop, a
//   time-out, a kill before sent.json was written) is posted again. The sequence numbers let the
//   collector keep each event exactly once.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/services/IAnalyticsDelivery.h"
#include "game/services/ICollectorTransport.h"

namespace game {

class AnalyticsSender : public IAnalyticsDelivery {
 public:
  static constexpr const char* kOffsetsFile = "sent.json";

  struct Options {
    int batchSize = 50;
    double retryMinSeconds = 1.0;
    double retryMaxSeconds = 300.0;
    /// How often an idle sender looks for lines nobody announced (written by another process).
    double idlePollSeconds = 5.0;
  };

  AnalyticsSender(std::string analyticsDir, std::vector<std::string> services, Options options,
                  std::unique_ptr<ICollectorTransport> transport);
  ~AnalyticsSender() override;

  void Start();
  /// Ends the thread, aborting a post in flight; what was not acknowledged stays to send.
  void Stop();

  void Kick() override;
  bool Flush(double seconds) override;

  /// Bytes of a service's file delivered so far.
  int64_t DeliveredOffset(const std::string& service) const;
  /// Whether the first `size` bytes of a service's file are delivered: only then may the file be
  /// moved aside, or lines not yet sent would never be.
  bool Delivered(const std::string& service, int64_t size) const;
  /// The service's file was moved aside and begun anew: it is sent from its start.
  void Restarted(const std::string& service);
  int failures() const;
  /// The back-off after `failures` failures in a row (the first failure waits retryMin).
  static double Backoff(const Options& options, int failures);

 private:
  enum class Outcome { Nothing, Sent, Failed };
  void Run();
  Outcome SendBatch(const std::string& service, bool& more);
  void LoadOffsets();
  void SaveOffsets() const;

  std::string dir_;
  std::vector<std::string> services_;
  Options options_;
  std::unique_ptr<ICollectorTransport> transport_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool stop_ = false;
  bool kicked_ = false;
  bool urgent_ = false;
  bool caughtUp_ = false;
  int failures_ = 0;
  std::map<std::string, int64_t> offsets_;
  std::thread thread_;
};

}  // namespace game
