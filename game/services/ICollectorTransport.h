#pragma once
// How the analytics sender reaches its collector: one POST of a JSON batch at a time.
#include <string>

namespace game {

class ICollectorTransport {
 public:
  virtual ~ICollectorTransport() = default;
  /// Posts `body` (JSON) with an idempotency key; true on a 2xx answer, else false with `error`.
  /// May block up to the transport's time-out. Called from the sender's thread only.
  virtual bool Post(const std::string& body, const std::string& idempotencyKey, std::string& error) = 0;
  /// Ends a post in flight at once (from any thread); later posts fail until the next one starts.
  virtual void Abort() = 0;
};

}  // namespace game
