/*
 * Loads the collector transport from its module file and uses it for a real HTTP post to a local
 * server, then checks that the search for that file is limited to two absolute paths. A wrong
 * address does not stop the loading; it shows up as a failed post.
 */
#include "game/services/CollectorModule.h"

#include <gtest/gtest.h>

#include "tests/game/services/CollectorServer.h"

using namespace game;

// The module is built beside the binaries, as the game finds it in a build tree.
TEST(CollectorModule, LoadsBesideTheBinaryAndPostsToTheCollector) {
  gametest::CollectorServer collector;
  std::string error;
  auto transport = CollectorModule::Transport(collector.url(), 2.0, error);
  ASSERT_TRUE(transport) << error;
  std::string postError;
  EXPECT_TRUE(transport->Post(R"({"service":"app","events":[{"seq":1}]})", "key-1", postError)) << postError;
  // WaitFor runs the lambda under the server's lock, which reading kept needs while the server
  // thread may write. Sequence 1 follows the 0 assumed for an empty list, so Keep stores it.
  EXPECT_TRUE(collector.WaitFor([&] { return collector.kept["app"].size() == 1; }));

  auto bad = CollectorModule::Transport("file:///etc/passwd", 1.0, error);
  ASSERT_TRUE(bad) << "the module loads once; the address is refused by the transport";
  EXPECT_FALSE(bad->Post("{}", "k", postError));
  EXPECT_EQ(postError, "no usable collector address");
}

TEST(CollectorModule, LooksOnlyBesideTheBinaryAndInTheInstalledLayout) {
  auto paths = CollectorModule::Candidates();
  ASSERT_EQ(paths.size(), 2u);
  for (const auto& p : paths) {
    EXPECT_EQ(p.front(), '/') << p;
    EXPECT_NE(p.find(std::string("/") + CollectorModule::kFile), std::string::npos) << p;
  }
  EXPECT_NE(paths[1].find("/../"), std::string::npos);
}
