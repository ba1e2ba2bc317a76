#pragma once
// Unqualified name of a type ("GameConfig" for game::GameConfig), from the compiler's signature.
#include <string>
#include <string_view>

namespace engine {

template <class T>
std::string TypeName() {
  std::string_view f = __PRETTY_FUNCTION__;  // "... TypeName() [with T = ns::Name; ...]"
  auto start = f.find("T = ");
  if (start == std::string_view::npos) return "Object";
  start += 4;
  auto end = f.find_first_of(";]", start);
  std::string_view full = f.substr(start, end - start);
  auto tpl = full.find('<');
  std::string_view head = full.substr(0, tpl);
  auto colon = head.rfind("::");
  if (colon != std::string_view::npos) full.remove_prefix(colon + 2);
  return std::string(full);
}

}  // namespace engine
