/*
 * Exercises the static Application state: which links reach the installed opener, how pause, focus
 * and quit changes reach components, and what a reset restores. That state and the opener outlive
 * a single test, so the fixture clears both before and after each one. Components under test
 * append a word per callback to one shared list, and a test then compares the whole list, which
 * checks order and repeat calls at once.
 */
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Shared by every Listener, so it keeps the order of calls but not which component made them.
std::vector<std::string> g_calls;

struct Listener : Component {
  void OnApplicationPause(bool p) override { g_calls.push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { g_calls.push_back(f ? "focus" : "blur"); }
  void OnApplicationQuit() override { g_calls.push_back("quit"); }
};

class ApplicationTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::ResetState();
    Application::SetURLOpener(nullptr);
    g_calls.clear();
  }
  // The opener goes because a test may have installed a lambda that captures its locals by
  // reference, and those are dead by now.
  void TearDown() override {
    Application::SetURLOpener(nullptr);
    Application::ResetState();
    EngineTest::TearDown();
  }
};

TEST_F(ApplicationTest, OpensOnlyWebAndStoreLinks) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"market://details?id=com.perfecttorque.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"httpsx://example.org", false},
  };
  std::vector<std::string> handed;
  Application::SetURLOpener([&](const std::string& u) {
    handed.push_back(u);
    return true;
  });
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    // A new capture for each case, so a refusal logged for one URL cannot satisfy the check for
    // the next.
    LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(log.Contains("OpenURL refused", LogLevel::Warning), !c.opens) << c.url;
    if (c.opens) expected.push_back(c.url);
  }
  EXPECT_EQ(handed, expected);
  EXPECT_EQ(Application::openedURLs(), expected);
}

TEST_F(ApplicationTest, AFailingOpenerIsReportedAndHeadlessOnlyRecords) {
  EXPECT_TRUE(Application::OpenURL("https://a.example"));  // no opener: recorded only
  Application::SetURLOpener([](const std::string&) { return false; });
  LogCapture log;
  EXPECT_FALSE(Application::OpenURL("https://b.example"));
  EXPECT_TRUE(log.Contains("OpenURL failed", LogLevel::Warning));
  // The link whose opener returned false is recorded too: the list holds links that were accepted,
  // not links that opened.
  EXPECT_EQ(Application::openedURLs(), (std::vector<std::string>{"https://a.example", "https://b.example"}));
  EXPECT_EQ(Application::identifier(), "com.perfecttorque.game");
}

TEST_F(ApplicationTest, PauseFocusAndQuitReachEveryActiveComponentOncePerChange) {
  GameObject::Create("a")->AddComponent<Listener>();
  GameObject* off = GameObject::Create("b");
  off->AddComponent<Listener>();
  // Were the inactive object's listener called as well, each word would appear twice in g_calls.
  off->SetActive(false);
  Frames(1);
  Application::SetFocused(false);
  Application::SetPaused(true);
  Application::SetPaused(true);  // no change, no call
  EXPECT_TRUE(Application::isPaused());
  EXPECT_FALSE(Application::isFocused());
  Application::SetPaused(false);
  Application::SetFocused(true);
  Application::SendQuit();
  Application::SendQuit();  // once per process
  // Seven calls above leave five entries, since the repeated SetPaused(true) and the second
  // SendQuit add nothing.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
  // SendQuit only notifies the components; it is Quit that raises the flag.
  EXPECT_FALSE(Application::isQuitting());
  Application::Quit();
  EXPECT_TRUE(Application::isQuitting());
}

TEST_F(ApplicationTest, FrameRateTargetAndANewProcess) {
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  // Zero is not kept as a rate: it reads back as -1, the same value a reset gives.
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(60);
  Application::Quit();
  Application::OpenURL("https://a.example");
  Application::ResetState();
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_FALSE(Application::isQuitting());
  EXPECT_TRUE(Application::openedURLs().empty());
}

}  // namespace
