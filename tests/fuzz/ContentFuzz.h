#pragma once
// One content file type under the fuzzer: the text goes through the game's own reading and checks.
// A check may refuse it (ContentError); anything else escaping, or a crash, is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/core/ContentReader.h"
#include "game/core/GameContent.h"

namespace fuzz {

template <class Parse>
int RunContent(const uint8_t* data, size_t size, Parse parse) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    parse(game::GameContent::ParseText(text, "fuzz.json"), std::string("fuzz.json"));
  } catch (const game::ContentError&) {
  }
  return 0;
}

}  // namespace fuzz
