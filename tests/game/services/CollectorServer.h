#pragma once
// A collector on 127.0.0.1 for the sender's tests. It answers each post as scripted (accept,
// refuse with 503, stall past the client's time-out, drop the connection after taking the batch,
// or hold it until released) and keeps every event once by its sequence number, counting the
// copies and gaps it saw.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace gametest {

class CollectorServer {
 public:
  enum class Answer { Accept, Refuse, Stall, Drop, Hold };

  CollectorServer() {
    server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Bounded: the server is up in a moment or the test fails.
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CollectorServer() {
    Release();
    server_.stop();
    thread_.join();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  void Script(std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    script_.assign(answers.begin(), answers.end());
  }
  /// How long a stalled answer waits (past the client's time-out).
  void SetStall(std::chrono::milliseconds d) { stall_ = d; }
  /// Lets held posts finish.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }

  /// Waits, at most `limit`, until `done` holds under the collector's lock.
  bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, done);
  }

  // Read under WaitFor, or once the senders are gone.
  std::map<std::string, std::vector<nlohmann::ordered_json>> kept;
  int posts = 0, copies = 0, gaps = 0, held = 0;

 private:
  void Handle(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    ++posts;
    Answer a = Answer::Accept;
    if (!script_.empty()) {
      a = script_.front();
      script_.pop_front();
    }
    changed_.notify_all();
    if (a == Answer::Refuse) {
      res.status = 503;
      return;
    }
    if (a == Answer::Stall) changed_.wait_for(lock, stall_, [this] { return released_; });
    Keep(nlohmann::ordered_json::parse(req.body));
    if (a == Answer::Hold) {
      ++held;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
    }
    if (a == Answer::Drop) {
      // Taken, but the answer never arrives: the connection is cut mid-response.
      res.set_content_provider(
          16, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; }, nullptr);
      return;
    }
    res.status = 200;
    res.set_content("ok", "text/plain");
  }
  void Keep(const nlohmann::ordered_json& batch) {
    const std::string service = batch["service"];
    auto& list = kept[service];
    for (const auto& e : batch["events"]) {
      int64_t seq = e["seq"], last = list.empty() ? 0 : list.back()["seq"].get<int64_t>();
      if (seq <= last)
        ++copies;
      else if (seq != last + 1)
        ++gaps;
      else
        list.push_back(e);
    }
    changed_.notify_all();
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Answer> script_;
  std::chrono::milliseconds stall_{1000};
  bool released_ = false;
};

}  // namespace gametest
