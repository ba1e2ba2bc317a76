// scenery.json
#include "game/play/WorldContent.h"
#include "tests/fuzz/ContentFuzz.h"

// Reads the fuzz bytes as JSON text and has a fresh WorldContent parse them as scenery.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RunContent(data, size, [](const game::ContentReader::json& j, const std::string& file) {
    game::WorldContent content;
    content.ParseScenery(j, file);
  });
}
