/*
 * Writes files through the atomic writer with syncing deferred and then immediate, checking that
 * contents are replaced whole in both modes. The deferred mode is process-wide, so the test
 * switches it off again before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/platform/AtomicFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AtomicFileTest, DeferredSyncStillReplacesFilesWholeAndSyncsThemWhenItEnds) {
  // mkdtemp overwrites the six X's in place, hence the mutable string.
  std::string tmpl = (fs::temp_directory_path() / "pt-atomic-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  const std::string prefs = (dir / "prefs.json").string(), other = (dir / "other.json").string();

  SetDeferredSync(true);
  EXPECT_TRUE(WriteFileAtomically(prefs, "first"));
  EXPECT_TRUE(WriteFileAtomically(prefs, "second"));
  EXPECT_TRUE(WriteFileAtomically(other, "gone soon"));
  fs::remove(other);  // a file removed before the sync is nothing to keep, not a failure
  // Deferring postpones only the sync: a write that cannot be made still reports failure at once.
  EXPECT_FALSE(WriteFileAtomically((dir / "no-such-folder" / "x.json").string(), "x", nullptr));
  EXPECT_EQ(Read(prefs), "second");
  // The one entry is prefs.json.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);  // no temp left
  EXPECT_TRUE(SyncDeferredWrites());

  SetDeferredSync(false);
  EXPECT_TRUE(WriteFileAtomically(prefs, "third"));
  EXPECT_EQ(Read(prefs), "third");
  fs::remove_all(dir);
}

}  // namespace
