/*
 * Tests the parsing of the services configuration and the line-by-line JSON file that analytics
 * are written to. The configuration tests start from one valid document, spoil a single field at a
 * time and expect an error naming that field. The sink tests write records, reopen the same path
 * with a new sink and check that numbering and counts are recovered from the files alone,
 * including after a torn last line and after the file has been moved aside.
 */
#include "game/services/ServicesConfig.h"

#include <fstream>

#include "game/core/ContentReader.h"
#include "game/services/JsonLinesSink.h"
#include "tests/game/services/ServicesFixture.h"

namespace gametest {
namespace {

json Valid() {
  json tokens = json::object();
  for (const auto& role : ServicesConfig::TokenRoles()) tokens[role] = "abc123";
  // The inner braces around one string build a one-entry array, which the /rewardedVideoAdUnit/0
  // cases rely on.
  return {{"rewardedVideoAdUnit", {"0123456789abcdef0123456789abcdef"}},
          {"adRevenueSource", "local_ad_network"},
          {"attributionTokens", tokens},
          {"collector", {{"url", "https://collector.example/v1"}, {"batchSize", 20}, {"timeoutSeconds", 5},
                         {"retryMinSeconds", 1}, {"retryMaxSeconds", 60}, {"flushSeconds", 2}}}};
}

TEST(ServicesConfigTest, TheShippedFileLoads) {
  std::string error;
  ASSERT_TRUE(ServicesConfig::Load(PT_SOURCE_DIR "/content", error)) << error;
  EXPECT_EQ(ServicesConfig::Current().rewardedVideoAdUnit.size(), 1u);
  EXPECT_EQ(ServicesConfig::Current().Token("game_over").size(), 6u);
  // Load fills the process-wide configuration, so it is put back to defaults for the tests that
  // run after this one.
  ServicesConfig::Current() = ServicesConfig{};
}

TEST(ServicesConfigTest, EachBadFieldIsNamed) {
  struct Case {
    const char* pointer;
    json value;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"/rewardedVideoAdUnit/0", "0123456789ABCDEF0123456789ABCDEF", "rewardedVideoAdUnit[0]: \"0123456789ABCDEF0123456789ABCDEF\" is not 32 lowercase"},
      {"/rewardedVideoAdUnit/0", "0123", "rewardedVideoAdUnit[0]"},
      {"/rewardedVideoAdUnit", json::array(), "rewardedVideoAdUnit: must hold at least 1 entry"},
      {"/attributionTokens/game_over", "", "attributionTokens.game_over: must not be empty"},
      {"/attributionTokens/game_over", "a b", "attributionTokens.game_over"},
      {"/attributionTokens/unknown_role", "abc", "attributionTokens.unknown_role: is not a role"},
      {"/collector/url", "file:///etc/passwd", "collector.url: must be empty or an http:// or https://"},
      {"/collector/url", "http:// spaced", "collector.url"},
      {"/collector/url", "ftp://host", "collector.url"},
      {"/collector/batchSize", 0, "collector.batchSize"},
      {"/analytics/maxFileBytes", 100, "analytics.maxFileBytes"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.error);
    json j = Valid();
    // Indexing by pointer creates members that are absent, which is how unknown_role and the whole
    // analytics section come into being. Starting from a new Valid() each time leaves the changed
    // field as the sole cause of the error.
    j[json::json_pointer(k.pointer)] = k.value;
    try {
      ServicesConfig::Parse(j, "services.json");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      // The text after the file name is matched as a fragment, so a case may give just the start
      // of its message.
      EXPECT_NE(std::string(e.what()).find(std::string("services.json: ") + k.error), std::string::npos) << e.what();
    }
  }
  auto ok = ServicesConfig::Parse(Valid(), "services.json");
  EXPECT_EQ(ok.collector.url, "https://collector.example/v1");
  EXPECT_EQ(ok.collector.batchSize, 20);
  EXPECT_EQ(ok.analyticsMaxFileBytes, 4 * 1024 * 1024) << "a few MB when the file leaves it out";
}

TEST(JsonLinesSinkTest, NumberingGoesOnAfterAReopenAndATornTailIsCut) {
  std::string dir = FreshDir("sink");
  std::string path = dir + "/analytics/app.jsonl";
  {
    JsonLinesSink sink;
    // FreshDir makes only the outer folder, so Open has to create the analytics folder itself.
    ASSERT_TRUE(sink.Open(path));
    sink.Append("event", "a", {{"x", 1}}, true);
    // The last argument says whether the name is counted. The line still takes a sequence number,
    // so the three appends end at 3 while only "a" is counted, twice.
    sink.Append("screen", "Home", {}, false);
    sink.Append("event", "a", {}, true);
  }
  {
    std::ofstream torn(path, std::ios::app);
    // Has no line end, like a write that was interrupted. Were it left in place, the next append
    // would join it and ReadJsonLines would throw while parsing.
    torn << R"({"kind":"event","name":"half)";
  }
  JsonLinesSink again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(again.lastSeq(), 3);
  EXPECT_EQ(again.counts().at("a"), 2);
  EXPECT_EQ(again.counts().count("Home"), 0u) << "a screen change is not an event";
  again.Append("event", "b", {}, true);
  auto lines = ReadJsonLines(path);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3]["seq"], 4);
  EXPECT_EQ(lines[3]["name"], "b");
  EXPECT_EQ(lines[0]["params"], (json{{"x", 1}}));
  std::vector<std::string> keys;
  // The json alias is an ordered type, so this loop sees the keys in the order they stand in the
  // file, and the comparison fixes that order.
  for (auto& [k, v] : lines[0].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"kind", "name", "params", "seq", "time"}));
  std::filesystem::remove_all(dir);
}

// Past its size the record moves to .1 (the older .1 goes) and begins anew: the numbering runs on
// across the two files, the counts are what they hold, also after a reopen; while the gate says no
// (lines not yet sent) the file keeps growing.
TEST(JsonLinesSinkTest, PastItsSizeTheRecordMovesAsideAndGoesOn) {
  std::string dir = FreshDir("sink-rotate");
  std::string path = dir + "/analytics/app.jsonl";
  const std::string older = JsonLinesSink::OlderPath(path);
  bool allow = true;
  int moves = 0;
  {
    JsonLinesSink sink;
    ASSERT_TRUE(sink.Open(path));
    // Both lambdas capture by reference, so setting allow to false later closes the gate without
    // another SetRotation, and moves counts each time the file is moved aside.
    sink.SetRotation(1000, [&](int64_t size) { return allow && size > 0; }, [&] { ++moves; });
    for (int i = 0; i < 40; ++i) sink.Append("event", i % 2 ? "odd" : "even", {{"i", i}}, true);
    EXPECT_GE(moves, 2) << "the older file was replaced at least once";
    EXPECT_LE(std::filesystem::file_size(path), 1000u);
    EXPECT_LE(std::filesystem::file_size(older), 1000u);
    auto before = ReadJsonLines(older), now = ReadJsonLines(path);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now.back()["seq"], 40);
    // No number is lost or repeated at the move: the current file begins one after the last line
    // of the older one.
    EXPECT_EQ(now.front()["seq"], before.back()["seq"].get<int64_t>() + 1);
    const int held = static_cast<int>(before.size() + now.size());
    // Lines that went with a replaced older file are taken off the counts again, so the sum is
    // what the two files hold and not the 40 appended.
    EXPECT_EQ(sink.counts().at("odd") + sink.counts().at("even"), held);

    allow = false;
    const int movesBefore = moves;
    for (int i = 0; i < 40; ++i) sink.Append("event", "held", {}, true);
    EXPECT_EQ(moves, movesBefore);
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << "nothing moved aside that is not yet sent";
  }
  JsonLinesSink again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(again.lastSeq(), 80);
  EXPECT_EQ(again.counts().at("held"), 40);
  // The new sink has only the path to go by, so it must count both files. The 40 "held" lines are
  // subtracted because they were all kept.
  EXPECT_EQ(again.counts().at("odd") + again.counts().at("even"),
            static_cast<int>(ReadJsonLines(older).size() + ReadJsonLines(path).size()) - 40);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gametest
