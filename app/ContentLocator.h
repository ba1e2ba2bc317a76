#pragma once
// Where the game's authored content is: the --content flag, else the first folder, searched from the
// binary's own place, that holds a level catalogue.
#include <string>
#include <vector>

namespace app {

struct ContentChoice {
  std::string dir;     // empty when no candidate holds the content
  std::string reason;  // which rule chose it, for --dev
};

/// The folders tried, in order, for a binary at `exeDir` built for `installDataDir`: next to the
/// binary (an unpacked copy, then the build tree's source folder), the data folder relative to the
/// binary (an installed tree moved elsewhere, e.g. unpacked into a scratch root), the installed data
/// folder, and the working folder.
std::vector<ContentChoice> ContentCandidates(const std::string& exeDir, const std::string& installDataDir);

/// `flag` when given (checked later by the loader, so its errors name the files); otherwise the first
/// candidate that holds levels.json.
ContentChoice LocateContent(const std::string& flag, const std::string& exeDir, const std::string& installDataDir);

/// The folder of the running binary (from /proc/self/exe, else argv[0]); empty when unknown.
std::string ExecutableDir(const char* argv0);

}  // namespace app
