/*
 * Finds the content folder for a run. ExecutableDir supplies the binary's folder,
 * ContentCandidates turns that into an ordered list of places, and LocateContent takes the first
 * one holding levels.json. An unknown folder travels as an empty string, which drops the
 * candidates built on it.
 */
#include "app/ContentLocator.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace app {

std::vector<ContentChoice> ContentCandidates(const std::string& exeDir, const std::string& installDataDir) {
  std::vector<ContentChoice> out;
  if (!exeDir.empty()) {
    const fs::path exe(exeDir);
    out.push_back({(exe / "content").string(), "next to the binary"});
    out.push_back({(exe / ".." / "content").string(), "the build tree's source folder"});
    out.push_back({(exe / ".." / "share" / "perfect-torque").string(), "the data folder beside the binary"});
  }
  if (!installDataDir.empty()) out.push_back({installDataDir, "the installed data folder"});
  out.push_back({"content", "the working folder"});
  return out;
}

ContentChoice LocateContent(const std::string& flag, const std::string& exeDir, const std::string& installDataDir) {
  if (!flag.empty()) return {flag, "--content"};
  for (auto& c : ContentCandidates(exeDir, installDataDir)) {
    std::error_code ec;
    if (fs::is_regular_file(fs::path(c.dir) / "levels.json", ec)) {
      c.dir = fs::weakly_canonical(c.dir, ec).string();
      return c;
    }
  }
  return {};
}

std::string ExecutableDir(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // This call rewrites ec: success clears the symlink's error, while a missing argv0 leaves it
  // set, so the next test covers both cases.
  if (ec && argv0 && *argv0) self = fs::absolute(argv0, ec);
  if (ec || self.empty()) return {};
  return self.parent_path().string();
}

}  // namespace app
