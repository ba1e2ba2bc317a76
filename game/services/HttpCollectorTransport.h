#pragma once
// The collector over HTTP or HTTPS (cpp-httplib), with connect, read and write time-outs.
#include <memory>
#include <string>

#include "game/services/ICollectorTransport.h"

namespace httplib {
class Client;
}

namespace game {

class HttpCollectorTransport : public ICollectorTransport {
 public:
  /// `url` must be http:// or https:// (ServicesConfig::IsCollectorUrl); anything else posts nothing.
  HttpCollectorTransport(const std::string& url, double timeoutSeconds);
  ~HttpCollectorTransport() override;

  bool Post(const std::string& body, const std::string& idempotencyKey, std::string& error) override;
  void Abort() override;

  /// Splits "scheme://host[:port]/path" into "scheme://host[:port]" and "/path" ("/" when none).
  static bool SplitUrl(const std::string& url, std::string& origin, std::string& path);

 private:
  std::unique_ptr<httplib::Client> client_;
  std::string path_;
};

}  // namespace game
