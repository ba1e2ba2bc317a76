/*
 * Posts the lines newly appended to each service's file in batches and remembers how far each file
 * got. A single thread in Run takes the services in order through SendBatch, then waits: for a
 * kick or the poll interval once caught up, for the back-off after a failure. Callers reach that
 * thread through flags and offsets guarded by mutex_, which is released during file reads and
 * posts. Start must come before Flush can succeed, and Stop joins the thread.
 */
#include "game/services/AnalyticsSender.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"

namespace game {

namespace {

std::chrono::duration<double> Seconds(double s) { return std::chrono::duration<double>(s); }

}  // namespace

AnalyticsSender::AnalyticsSender(std::string analyticsDir, std::vector<std::string> services, Options options,
                                 std::unique_ptr<ICollectorTransport> transport)
    : dir_(std::move(analyticsDir)), services_(std::move(services)), options_(options), transport_(std::move(transport)) {
  // With 0 the read loop in SendBatch would take no line, and nothing would ever be delivered.
  options_.batchSize = std::max(1, options_.batchSize);
  LoadOffsets();
}

AnalyticsSender::~AnalyticsSender() { Stop(); }

double AnalyticsSender::Backoff(const Options& options, int failures) {
  if (failures <= 0) return 0.0;
  // With the default options the waits run 1, 2, 4 and so on to 256 seconds at the ninth failure;
  // the tenth would be 512 and is cut to 300. Capping the exponent keeps the power finite.
  double wait = options.retryMinSeconds * std::pow(2.0, std::min(failures - 1, 60));
  return std::min(wait, options.retryMaxSeconds);
}

void AnalyticsSender::Start() {
  std::lock_guard lock(mutex_);
  if (thread_.joinable()) return;
  stop_ = false;
  kicked_ = true;
  thread_ = std::thread([this] { Run(); });
}

// The lock is released before the join, since Run needs it to see stop_ and leave. A second call
// finds no joinable thread and returns, so the destructor may follow an explicit Stop.
void AnalyticsSender::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    stop_ = true;
  }
  wake_.notify_all();
  transport_->Abort();
  thread_.join();
  idle_.notify_all();
}

void AnalyticsSender::Kick() {
  {
    std::lock_guard lock(mutex_);
    kicked_ = true;
    caughtUp_ = false;
  }
  wake_.notify_one();
}

bool AnalyticsSender::Flush(double seconds) {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) return false;
  // urgent_ ends a back-off in progress, which kicked_ alone does not.
  kicked_ = urgent_ = true;
  caughtUp_ = false;
  wake_.notify_one();
  return idle_.wait_for(lock, Seconds(std::max(0.0, seconds)), [this] { return caughtUp_ || stop_; }) && caughtUp_;
}

int64_t AnalyticsSender::DeliveredOffset(const std::string& service) const {
  std::lock_guard lock(mutex_);
  auto it = offsets_.find(service);
  return it == offsets_.end() ? 0 : it->second;
}

bool AnalyticsSender::Delivered(const std::string& service, int64_t size) const {
  return DeliveredOffset(service) >= size;
}

// SaveOffsets takes the same non-recursive mutex, so the lock must end before that call.
void AnalyticsSender::Restarted(const std::string& service) {
  {
    std::lock_guard lock(mutex_);
    offsets_[service] = 0;
  }
  SaveOffsets();
}

int AnalyticsSender::failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

void AnalyticsSender::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    // Cleared before the files are read, so a kick that arrives during the pass stays set and
    // brings another pass.
    kicked_ = false;
    lock.unlock();
    bool failed = false, more = false;
    for (const auto& service : services_) {
      bool full = false;
      Outcome o = SendBatch(service, full);
      if (o == Outcome::Failed) {
        failed = true;
        break;  // the others wait too: the collector is not answering
      }
      more = more || full;
    }
    lock.lock();
    if (stop_) break;
    if (failed) {
      ++failures_;
      double wait = Backoff(options_, failures_);
      // Cleared so that one flush cuts short a single wait; left set, it would make each later
      // retry immediate while the collector is down.
      urgent_ = false;
      // A flush (the app leaving) does not wait out the back-off.
      wake_.wait_for(lock, Seconds(wait), [this] { return stop_ || urgent_; });
      continue;
    }
    failures_ = 0;
    if (more || kicked_) continue;
    caughtUp_ = true;
    urgent_ = false;
    idle_.notify_all();
    wake_.wait_for(lock, Seconds(options_.idlePollSeconds), [this] { return stop_ || kicked_; });
  }
  caughtUp_ = false;
  idle_.notify_all();
}

AnalyticsSender::Outcome AnalyticsSender::SendBatch(const std::string& service, bool& more) {
  more = false;
  const std::string path = dir_ + "/" + service + ".jsonl";
  int64_t offset;
  {
    std::lock_guard lock(mutex_);
    offset = offsets_[service];
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return Outcome::Nothing;
  in.seekg(0, std::ios::end);
  auto size = static_cast<int64_t>(in.tellg());
  if (size < offset) {
    // The file was replaced by a shorter one (the records were cleared): start it over.
    engine::Log::Warning("analytics: " + path + " is shorter than what was delivered; sending it from the start");
    offset = 0;
  }
  in.seekg(offset);
  std::string body = "{\"service\":" + nlohmann::json(service).dump() + ",\"events\":[";
  std::string line, first, last;
  int64_t bytes = 0;
  int count = 0;
  while (count < options_.batchSize && std::getline(in, line)) {
    if (in.eof()) break;  // no newline yet: the line is still being written
    // The 1 is the newline getline dropped. Damaged lines count too: from offset 1000, lines of 99
    // and 149 characters move it to 1250 even if one cannot be parsed.
    bytes += static_cast<int64_t>(line.size()) + 1;
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) continue;  // a damaged line is passed over, not sent
    std::string seq = j.contains("seq") ? j["seq"].dump() : "?";
    if (first.empty()) first = seq;
    last = seq;
    body += (count ? "," : "") + line;
    ++count;
  }
  if (bytes == 0) return Outcome::Nothing;
  more = count == options_.batchSize;
  body += "]}";
  // A batch of damaged lines alone posts nothing but still moves the offset on, or they would be
  // read again on each pass.
  if (count > 0) {
    std::string error;
    if (!transport_->Post(body, service + ":" + first + "-" + last, error)) {
      engine::Log::Info("analytics: " + service + " batch not delivered (" + error + "); trying again later");
      return Outcome::Failed;
    }
  }
  {
    std::lock_guard lock(mutex_);
    offsets_[service] = offset + bytes;
  }
  SaveOffsets();
  return Outcome::Sent;
}

void AnalyticsSender::LoadOffsets() {
  std::ifstream in(dir_ + "/" + kOffsetsFile, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (!j.is_object()) {
    engine::Log::Warning("analytics: " + dir_ + "/" + kOffsetsFile + " is damaged; sending every file from the start");
    return;
  }
  // Only configured services with a whole, non-negative offset are restored; the others start at
  // 0.
  for (const auto& service : services_)
    if (j.contains(service) && j[service].is_number_integer() && j[service].get<int64_t>() >= 0)
      offsets_[service] = j[service].get<int64_t>();
}

// Copies under the lock and writes after it, so callers of Kick do not wait on the disk.
void AnalyticsSender::SaveOffsets() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  {
    std::lock_guard lock(mutex_);
    for (const auto& service : services_) {
      auto it = offsets_.find(service);
      j[service] = it == offsets_.end() ? 0 : it->second;
    }
  }
  engine::WriteFileAtomically(dir_ + "/" + kOffsetsFile, j.dump() + "\n");
}

}  // namespace game
