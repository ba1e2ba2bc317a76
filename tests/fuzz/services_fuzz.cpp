// services.json
#include "game/services/ServicesConfig.h"
#include "tests/fuzz/ContentFuzz.h"

// Reads the fuzz bytes as JSON text and passes the result to ServicesConfig::Parse.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RunContent(data, size, game::ServicesConfig::Parse);
}
