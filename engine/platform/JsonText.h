#pragma once
// Checks on a JSON text before it is parsed.
#include <string_view>

namespace engine {

/// True when no array or object in `text` nests deeper than `maxDepth` (brackets inside strings do
/// not count). Malformed text is left to the parser.
inline bool JsonNestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace engine
