// The saved progress text: whatever reads back must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/core/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::GameData d;
  std::string error;
  if (!game::GameData::FromText(text, d, error)) return 0;
  game::GameData again;
  if (!game::GameData::FromText(d.ToText(), again, error) || !(again == d)) std::abort();
  return 0;
}
