#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/ObjectPool.h"

using engine::ObjectPool;

namespace {

struct Block {
  unsigned char* p;
  size_t bytes;
  unsigned char fill;
};

// Blocks of every size, freed and taken again in waves, never overlap, stay 16-byte aligned, and
// keep what was written into them until freed.
TEST(ObjectPoolTest, BlocksOfEverySizeNeverOverlapAcrossReuse) {
  const size_t sizes[] = {1, 8, 15, 16, 17, 40, 96, 200, 1000, 1024, 1025, 4000};
  std::vector<Block> live;
  unsigned char fill = 1;
  for (int wave = 0; wave < 4; ++wave) {
    for (int round = 0; round < 20; ++round)
      for (size_t bytes : sizes) {
        auto* p = static_cast<unsigned char*>(ObjectPool::Allocate(bytes));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        std::memset(p, fill, bytes);
        live.push_back({p, bytes, fill});
        fill = static_cast<unsigned char>(fill % 250 + 1);
      }
    for (const Block& b : live)
      for (size_t i = 0; i < b.bytes; ++i) ASSERT_EQ(b.p[i], b.fill) << b.bytes << " bytes";
    // Free every other block: the next wave takes them again among fresh ones.
    std::vector<Block> kept;
    for (size_t i = 0; i < live.size(); ++i) {
      if (i % 2)
        ObjectPool::Free(live[i].p, live[i].bytes);
      else
        kept.push_back(live[i]);
    }
    live.swap(kept);
  }
  for (const Block& b : live) ObjectPool::Free(b.p, b.bytes);
}

}  // namespace
