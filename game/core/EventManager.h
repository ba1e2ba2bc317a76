#pragma once
// Static event bus. Callback lists are replaced whole with compare-and-exchange, so a raise works
// on a snapshot: a listener added or removed while an event runs takes effect from the next raise.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

/// Returned by Subscribe; Unsubscribe with it. Empty (false) once unsubscribed.
struct EventHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class EventList {
 public:
  using Callback = std::function<void(Args...)>;

  EventList() : list_(std::make_shared<const List>()) {}

  EventHandle Subscribe(Callback callback) {
    if (!callback) return {};
    uint64_t id = NextId();
    auto current = list_.load();
    std::shared_ptr<const List> next;
    do {
      auto copy = std::make_shared<List>(*current);
      copy->push_back({id, callback});
      next = std::move(copy);
    } while (!list_.compare_exchange_weak(current, next));
    return {id};
  }

  void Unsubscribe(EventHandle& handle) {
    if (!handle) return;
    uint64_t id = handle.id;
    handle = {};
    auto current = list_.load();
    std::shared_ptr<const List> next;
    do {
      auto copy = std::make_shared<List>();
      copy->reserve(current->size());
      for (const auto& e : *current)
        if (e.id != id) copy->push_back(e);
      if (copy->size() == current->size()) return;  // not subscribed (any more)
      next = std::move(copy);
    } while (!list_.compare_exchange_weak(current, next));
  }

  void Raise(Args... args) const {
    auto snapshot = list_.load();
    for (const auto& e : *snapshot) e.callback(args...);
  }

  size_t size() const { return list_.load()->size(); }
  void Clear() { list_.store(std::make_shared<const List>()); }

 private:
  struct Entry {
    uint64_t id;
    Callback callback;
  };
  using List = std::vector<Entry>;
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
  }
  std::atomic<std::shared_ptr<const List>> list_;
};

class EventManager {
 public:
  using OnUpdateMoney = std::function<void(int64_t value)>;
  using OnInitGame = std::function<void()>;
  using OnStartGame = std::function<void()>;
  using OnWatchAdsInMainMenu = std::function<void()>;
  using OnUpgradeItem = std::function<void()>;
  using OnUpdateScore = std::function<void()>;
  using OnSkinChange = std::function<void()>;

  // Listeners subscribe in OnEnable and unsubscribe in OnDisable.
  static inline EventList<int64_t> _onUpdateMoney;
  static inline EventList<> _onInitGame;
  static inline EventList<> _onStartGame;
  static inline EventList<> _onWatchAdsInMainMenu;
  static inline EventList<> _onUpgradeItem;
  static inline EventList<> _onUpdateScore;
  static inline EventList<> _onSkinChange;

  /// `value` is the money after the change minus the money before it.
  static void UpdateMoney(int64_t value) { _onUpdateMoney.Raise(value); }
  static void InitGame() { _onInitGame.Raise(); }
  static void StartGame() { _onStartGame.Raise(); }
  static void WatchAdsInMainMenu();
  static void UpgradeItem() { _onUpgradeItem.Raise(); }
  static void UpdateScore() { _onUpdateScore.Raise(); }
  static void ChangeSkin() { _onSkinChange.Raise(); }

  /// Drops every listener (tests).
  static void Clear();
};

}  // namespace game
