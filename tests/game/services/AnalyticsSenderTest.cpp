/*
 * Checks that analytics lines written to disk reach a collector once and in order, whatever goes
 * wrong on the way. Events go through `LocalAnalytics` into one file per service; the sender is
 * kicked on each append, posts the lines in batches and remembers how far each file was delivered.
 * `CollectorServer` answers by script and counts what it kept, the repeated batches and the gaps,
 * which the tests compare with the files themselves. The last test does the same with the real
 * game, killed in the middle of a delivery.
 */
#include "game/services/AnalyticsSender.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include "game/services/HttpCollectorTransport.h"
#include "tests/game/services/CollectorServer.h"
#include "tests/game/services/ServicesFixture.h"

// POSIX leaves this declaration to the program. `Spawn` passes it on, so the game inherits the
// test's environment.
extern char** environ;

namespace gametest {
namespace {

using Answer = CollectorServer::Answer;

// These names are both the stems of the analytics files and the keys of `collector.kept`.
const std::vector<std::string> kServices = {"app", "game", "attribution"};

// Waits in milliseconds keep the failing runs short: doubling from 0.005 s goes 5, 10, 20 and then
// 40 ms, the most allowed.
AnalyticsSender::Options FastRetry(int batch) {
  AnalyticsSender::Options o;
  o.batchSize = batch;
  o.retryMinSeconds = 0.005;
  o.retryMaxSeconds = 0.04;
  o.idlePollSeconds = 0.05;
  return o;
}

std::vector<int64_t> Seqs(const std::vector<json>& lines) {
  std::vector<int64_t> s;
  for (const auto& l : lines) s.push_back(l["seq"].get<int64_t>());
  return s;
}

class Sender : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshDir("sender");
    analytics_.Open(dir_);
  }
  void TearDown() override {
    // The sender goes first, since it works on files in the folder being removed. The append hook
    // still holds a raw pointer to it, so nothing may be reported after this.
    sender_.reset();
    analytics_.Close();
    std::filesystem::remove_all(dir_);
  }
  // Can be called again to put a new sender on the same folder. The hook is then pointed at the
  // new one, as the old one is destroyed by the assignment.
  void MakeSender(const std::string& url, int batch, double timeout = 0.2) {
    sender_ = std::make_unique<AnalyticsSender>(dir_ + "/analytics", kServices, FastRetry(batch),
                                                std::make_unique<HttpCollectorTransport>(url, timeout));
    AnalyticsSender* s = sender_.get();
    analytics_.SetOnAppend([s] { s->Kick(); });
  }
  // Each turn writes one line to the app file and one to the game file, and none for attribution.
  void Report(int n) {
    for (int i = 0; i < n; ++i) {
      analytics_.LogEvent("e" + std::to_string(i), {{"i", i}});
      analytics_.AddDesignEvent("d:" + std::to_string(i), std::nullopt);
    }
  }
  std::vector<json> FileLines(const std::string& service) const {
    return ReadJsonLines(LocalAnalytics::FilePath(dir_, service));
  }
  std::string dir_;
  LocalAnalytics analytics_;
  std::unique_ptr<AnalyticsSender> sender_;
};

TEST_F(Sender, EveryEventArrivesOnceAndInOrderThroughRefusalsStallsAndDrops) {
  CollectorServer collector;
  // Three times the sender's 0.2 s timeout, so a stalled post is given up and sent again although
  // the collector took it.
  collector.SetStall(std::chrono::milliseconds(600));
  collector.Script({Answer::Refuse, Answer::Refuse, Answer::Stall, Answer::Accept, Answer::Drop, Answer::Refuse,
                    Answer::Stall, Answer::Drop});
  MakeSender(collector.url(), 3);
  // Five events are already on disk when the sender starts, so it has to work through a backlog as
  // well as new appends.
  Report(5);
  sender_->Start();
  Report(6);  // more while the first batches are still failing
  ASSERT_TRUE(collector.WaitFor([&] { return collector.kept["app"].size() == 11 && collector.kept["game"].size() == 11; }));
  ASSERT_TRUE(sender_->Flush(10.0));
  sender_->Stop();
  EXPECT_EQ(Seqs(collector.kept["app"]), Seqs(FileLines("app")));
  EXPECT_EQ(Seqs(collector.kept["game"]), Seqs(FileLines("game")));
  EXPECT_EQ(collector.kept["app"], FileLines("app")) << "the lines go as written";
  EXPECT_EQ(collector.gaps, 0);
  EXPECT_GT(collector.copies, 0) << "stalled and dropped batches were taken, then posted again";
  EXPECT_TRUE(collector.kept["attribution"].empty());
  // What was delivered is remembered: a new sender on the folder posts nothing old.
  int posts = collector.posts;
  MakeSender(collector.url(), 3);
  sender_->Start();
  ASSERT_TRUE(sender_->Flush(10.0));
  EXPECT_EQ(collector.posts, posts);
  // The offset counts bytes, not lines. The new sender can know it only from what the first one
  // left in the folder.
  EXPECT_EQ(sender_->DeliveredOffset("app"),
            static_cast<int64_t>(std::filesystem::file_size(LocalAnalytics::FilePath(dir_, "app"))));
}

TEST_F(Sender, WithNoCollectorListeningNothingIsLostAndFlushGivesUpInTime) {
  // A port nobody listens on: bind one, note it, let it go.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  // The port stays zero from the initialiser, so `bind` picks a free one and `getsockname` tells
  // which.
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  MakeSender("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/collect", 10);
  Report(3);
  sender_->Start();
  // With no answer to be had, `Flush` has to return false at its limit instead of waiting on. The
  // offset stays at 0, so every line is still due.
  EXPECT_FALSE(sender_->Flush(0.3));
  EXPECT_GE(sender_->failures(), 1);
  EXPECT_EQ(sender_->DeliveredOffset("app"), 0);
  sender_->Stop();
}

// A file moved aside once all of it went out: the sender starts the new one from its beginning, and
// the collector gets every line once, in order, across the moves.
TEST_F(Sender, EveryLineArrivesOnceAcrossTheFilesBeingMovedAside) {
  CollectorServer collector;
  MakeSender(collector.url(), 4);
  AnalyticsSender* s = sender_.get();
  // The first callback lets a file be moved only once the sender has delivered it up to the given
  // size. The second tells the sender that the file starts anew, as its old offset means nothing
  // in the new one.
  analytics_.SetRotation(
      600, [s](const std::string& service, int64_t size) { return s->Delivered(service, size); },
      [s](const std::string& service) { s->Restarted(service); });
  sender_->Start();
  // Flushing in each round means the file is fully delivered when the next round appends, which is
  // when it may be moved. Six rounds of three give the numbers 1 to 18.
  for (int round = 0; round < 6; ++round) {
    Report(3);
    ASSERT_TRUE(sender_->Flush(10.0));
  }
  sender_->Stop();
  // Proves that a move took place; without one the checks below would pass for the wrong reason.
  EXPECT_TRUE(std::filesystem::exists(JsonLinesSink::OlderPath(LocalAnalytics::FilePath(dir_, "app"))));
  std::vector<int64_t> all;
  for (int64_t i = 1; i <= 18; ++i) all.push_back(i);
  EXPECT_EQ(Seqs(collector.kept["app"]), all);
  EXPECT_EQ(Seqs(collector.kept["game"]), all);
  EXPECT_EQ(collector.gaps, 0);
  EXPECT_EQ(collector.copies, 0);
}

TEST(SenderBackoff, DoublesFromTheLeastUpToTheMost) {
  AnalyticsSender::Options o;
  o.retryMinSeconds = 1.0;
  o.retryMaxSeconds = 20.0;
  std::vector<double> waits;
  // No failures means no wait, then 1, 2, 4, 8, 16. The sixth would be 32 and is held at 20.
  for (int f = 0; f <= 7; ++f) waits.push_back(AnalyticsSender::Backoff(o, f));
  EXPECT_EQ(waits, (std::vector<double>{0, 1, 2, 4, 8, 16, 20, 20}));
  // A huge count must still give the limit, where plain doubling would overflow.
  EXPECT_EQ(AnalyticsSender::Backoff(o, 100000), 20.0);
}

TEST(SenderUrl, OnlyHttpAndHttpsAddressesMakeATransport) {
  struct Case {
    const char* url;
    bool ok;
    const char* origin;
    const char* path;
  };
  // The origin keeps the port, and an address without a path gets "/". Another scheme or an empty
  // host is refused.
  for (Case k : {Case{"http://127.0.0.1:8080/collect", true, "http://127.0.0.1:8080", "/collect"},
                 Case{"https://collector.example", true, "https://collector.example", "/"},
                 Case{"file:///tmp/x", false, "", ""}, Case{"http:///nohost", false, "", ""},
                 Case{"javascript:alert(1)", false, "", ""}}) {
    SCOPED_TRACE(k.url);
    std::string origin, path;
    EXPECT_EQ(HttpCollectorTransport::SplitUrl(k.url, origin, path), k.ok);
    if (k.ok) {
      EXPECT_EQ(origin, k.origin);
      EXPECT_EQ(path, k.path);
    }
  }
  // An unusable address is accepted by the constructor and shows up only as a failed `Post` with a
  // message.
  HttpCollectorTransport bad("file:///etc/passwd", 1.0);
  std::string error;
  EXPECT_FALSE(bad.Post("{}", "k", error));
  EXPECT_EQ(error, "no usable collector address");
}

// The game itself, killed while the collector holds a batch it has already taken: the next run on
// the same folder sends the rest, and the collector ends up with every line of every file once.
class SenderAcrossAKill : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PT_BIN");
    // `PT_BIN` takes precedence over the build folder's binary; an empty value counts as unset.
    bin_ = bin && *bin ? bin : std::string(PT_BINARY_DIR) + "/perfect-torque";
    if (!std::filesystem::exists(bin_)) GTEST_SKIP() << "no game binary at " << bin_;
    dir_ = FreshDir("kill");
    // The content is copied because `Configure` rewrites `services.json`, which must not touch the
    // source tree.
    std::filesystem::copy(PT_SOURCE_DIR "/content", dir_ + "/content", std::filesystem::copy_options::recursive);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Configure(const std::string& url) {
    auto path = dir_ + "/content/services.json";
    // The file is read and closed before it is opened for writing, which empties it.
    json j = json::parse(std::ifstream(path));
    // Batches of 2 make the short first run produce enough posts to reach the held one.
    j["collector"] = {{"url", url}, {"batchSize", 2},        {"timeoutSeconds", 5},
                      {"retryMinSeconds", 0.01}, {"retryMaxSeconds", 0.05}, {"flushSeconds", 10}};
    std::ofstream(path) << j.dump(2);
  }
  pid_t Spawn(const std::string& script, const std::string& log) {
    std::ofstream(dir_ + "/" + script + ".txt") << scripts_.at(script);
    std::vector<std::string> args = {bin_, "--headless", "--data", dir_ + "/data", "--content", dir_ + "/content",
                                     "--script", dir_ + "/" + script + ".txt"};
    std::vector<char*> argv;
    // `argv` points into the strings of `args`, so `args` must stay unchanged and alive until the
    // spawn; the null pointer after them marks the end of the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is opened on the log first and standard error then copied from it, so both
    // end up in one file. The other order would send errors to the old output.
    posix_spawn_file_actions_addopen(&actions, 1, (dir_ + "/" + log).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, bin_.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  // Blocks until the process ends. A normal end gives its exit code and a signal gives the negated
  // signal number, so the two cannot be confused.
  static int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

  std::string bin_, dir_;
  std::map<std::string, std::string> scripts_ = {
      // A level won, then a wait long enough that only the kill ends it.
      {"first",
       "until PanelStart 5\nframes 2\ntap StartPanelScript.ClickStartGame\nscrew perfect\nscrew perfect\n"
       "screw perfect\nscrew perfect\nuntil PanelGameWin 5\nwait 1.5\ntap WinPanelScript.ClickContinue\n"
       "until PanelStart 5\nwait 100000\n"},
      {"second", "until PanelStart 5\nframes 30\n"},
  };
};

TEST_F(SenderAcrossAKill, EveryLineArrivesOnceAfterTheGameIsKilledMidDelivery) {
  CollectorServer collector;
  // Two batches go through, the third is taken and held: the game dies waiting for its answer.
  collector.Script({Answer::Accept, Answer::Accept, Answer::Hold});
  Configure(collector.url());
  pid_t first = Spawn("first", "first.log");
  // The result is kept and asserted only after the kill and the wait, so a run that never got this
  // far does not leave the game waiting on its long script.
  bool held = collector.WaitFor([&] { return collector.held == 1; }, std::chrono::seconds(60));
  ::kill(first, SIGKILL);
  EXPECT_EQ(Wait(first), -SIGKILL);
  ASSERT_TRUE(held) << std::ifstream(dir_ + "/first.log").rdbuf();
  collector.Release();
  // Let the held batch be counted before the second run posts it again.
  ASSERT_TRUE(collector.WaitFor([&] { return collector.posts == 3; }));

  // Uses the same data folder, so it starts from the delivery state the killed run left and has to
  // post the unanswered batch again.
  pid_t second = Spawn("second", "second.log");
  ASSERT_EQ(Wait(second), 0) << std::ifstream(dir_ + "/second.log").rdbuf();
  for (const auto& service : kServices) {
    SCOPED_TRACE(service);
    // The files now hold the lines of both runs, and the collector must have kept the same
    // sequence numbers for each service.
    auto lines = ReadJsonLines(LocalAnalytics::FilePath(dir_ + "/data", service));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Seqs(collector.kept[service]), Seqs(lines));
  }
  EXPECT_EQ(collector.gaps, 0);
  EXPECT_GE(collector.copies, 1) << "the held batch came again after the kill";
}

}  // namespace
}  // namespace gametest
