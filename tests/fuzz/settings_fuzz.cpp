// The settings file as found at start-up: it loads (or goes aside) and the store writes and reads
// back what it holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Dir() {
  static const fs::path dir = [] {
    std::string tmpl = (fs::temp_directory_path() / "pt-fuzz-prefs-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    engine::Log::SetQuiet(true);
    return fs::path(tmpl);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = Dir();
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  std::ofstream(dir / engine::PlayerPrefs::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!engine::PlayerPrefs::Open(dir.string())) std::abort();
  const auto before = engine::PlayerPrefs::ToJson();
  engine::PlayerPrefs::SetInt("fuzz", 1);
  engine::PlayerPrefs::Save();
  if (engine::PlayerPrefs::writeFailing()) std::abort();
  if (!engine::PlayerPrefs::Reload()) std::abort();
  auto after = engine::PlayerPrefs::ToJson();
  after.erase("fuzz");
  auto expected = before;
  expected.erase("fuzz");
  // Keys that are not UTF-8 are written with replacement characters and may merge; none may appear.
  if (after.size() > expected.size()) std::abort();
  engine::PlayerPrefs::Close();
  return 0;
}
