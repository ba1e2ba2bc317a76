/*
 * Checks the static event bus: listeners run in subscription order, a raise works on the listeners
 * present when it began, and events without listeners are harmless. The events and the process
 * flags are shared by the whole process, so the fixture clears both around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/EventManager.h"
#include "game/core/Static.h"

using game::EventHandle;
using game::EventManager;

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventManager::Clear();
    game::Static::Reset();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(EventManagerTest, CallsInSubscriptionOrderUntilUnsubscribed) {
  std::vector<int64_t> seen;
  auto a = EventManager::_onUpdateMoney.Subscribe([&](int64_t v) { seen.push_back(v); });
  auto b = EventManager::_onUpdateMoney.Subscribe([&](int64_t v) { seen.push_back(v * 10); });
  EventManager::UpdateMoney(7);
  EXPECT_EQ(seen, (std::vector<int64_t>{7, 70}));

  EventManager::_onUpdateMoney.Unsubscribe(a);
  // Unsubscribe empties the caller's handle, which is how the second call finds nothing to remove.
  EXPECT_FALSE(a);
  EventManager::_onUpdateMoney.Unsubscribe(a);  // twice is harmless
  EventManager::UpdateMoney(1);
  EXPECT_EQ(seen, (std::vector<int64_t>{7, 70, 10}));
  EventManager::_onUpdateMoney.Unsubscribe(b);
  EventManager::UpdateMoney(1);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(EventManagerTest, RaisingWorksOnASnapshot) {
  int calls = 0;
  EventHandle late;
  EventHandle self;
  self = EventManager::_onInitGame.Subscribe([&] {
    ++calls;
    // The listener removes itself while running and still uses its captures on the next line, so
    // the raise has to keep the callable alive until it returns.
    EventManager::_onInitGame.Unsubscribe(self);
    late = EventManager::_onInitGame.Subscribe([&] { calls += 100; });
  });
  EventManager::InitGame();
  EXPECT_EQ(calls, 1);  // the listener added during the raise waits for the next one
  EventManager::InitGame();
  // Only the late listener is left for the second raise: 1 + 100 = 101.
  EXPECT_EQ(calls, 101);
}

TEST_F(EventManagerTest, EventsWithoutListenersDoNothing) {
  EventManager::InitGame();
  EventManager::StartGame();
  EventManager::UpgradeItem();
  EventManager::UpdateScore();
  EventManager::ChangeSkin();
  EventManager::UpdateMoney(5);
  EXPECT_EQ(EventManager::_onInitGame.size(), 0u);
}

TEST_F(EventManagerTest, WatchAdsInMainMenuClearsTheFlagFirst) {
  EXPECT_TRUE(game::Static::IsCanWatchAdsInMainMenu);
  EventManager::WatchAdsInMainMenu();  // nobody listens
  EXPECT_FALSE(game::Static::IsCanWatchAdsInMainMenu);

  game::Static::IsCanWatchAdsInMainMenu = true;
  // Starts as true, so a false afterwards shows both that the listener ran and that the flag was
  // cleared before it did.
  bool flagSeen = true;
  auto h = EventManager::_onWatchAdsInMainMenu.Subscribe([&] { flagSeen = game::Static::IsCanWatchAdsInMainMenu; });
  EventManager::WatchAdsInMainMenu();
  EXPECT_FALSE(flagSeen);
  EventManager::_onWatchAdsInMainMenu.Unsubscribe(h);
}
