#pragma once
// Something that switches itself on with an entrance and off with an exit (every panel).
#include <functional>

namespace game {

using Action = std::function<void()>;

class IActive {
 public:
  virtual ~IActive() = default;
  virtual void ActiveMe(Action callBack) = 0;
  virtual void DeActiveMe(Action callBack) = 0;
};

}  // namespace game
