#pragma once
// CollectorModule: the HTTP(S) collector transport, opened from its own module on first use. The
// client library pulls in TLS and compression libraries (some 4.5 MB resident once loaded), which
// a game with no collector configured never needs.
#include <memory>
#include <string>
#include <vector>

#include "game/services/ICollectorTransport.h"

namespace game {

class CollectorModule {
 public:
  static constexpr const char* kFile = "perfect-torque-collector.so";
  /// Where the module is looked for, first found wins: beside the binary (a build tree), then the
  /// installed layout under the binary's parent. Fixed paths, never from content or saves.
  static std::vector<std::string> Candidates();
  /// A transport to `url` (checked by ServicesConfig::IsCollectorUrl), or null with `error` set
  /// when the module cannot be loaded. The module stays loaded to the end of the process.
  static std::unique_ptr<ICollectorTransport> Transport(const std::string& url, double timeoutSeconds,
                                                        std::string& error);
};

}  // namespace game
