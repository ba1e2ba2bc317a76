#pragma once
// ContactSheet: one picture of the whole catalogue for review, every level's product (assembled,
// from its lobby camera, on its ground) and every tool, each with its number and name.
#include <string>

namespace game {

class ContactSheet {
 public:
  /// Loads `contentDir`, opens a small window for a GL context and writes the sheet to `outPng`.
  /// 0 done; 2 broken content (its one line on standard error); 3 no window, GL or file.
  static int Write(const std::string& contentDir, const std::string& outPng);
};

}  // namespace game
