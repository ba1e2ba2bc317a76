#include "engine/core/ObjectPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define PT_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PT_PLAIN_HEAP 1
#endif
#endif

namespace engine {

namespace {

#ifndef PT_PLAIN_HEAP
constexpr std::size_t kGrain = 16;     // blocks are 16-byte aligned and a multiple of 16 long
constexpr std::size_t kLargest = 1024;  // larger objects are rare: the plain heap
constexpr std::size_t kClasses = kLargest / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

// One set of lists per thread, never destroyed: objects may still be freed while the program's
// statics are torn down, and a block freed on another thread joins that thread's lists.
struct Lists {
  FreeBlock* heads[kClasses + 1] = {};
};

Lists& Mine() {
  thread_local Lists* lists = new Lists;
  return *lists;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }
#endif

}  // namespace

void* ObjectPool::Allocate(std::size_t bytes) {
#ifndef PT_PLAIN_HEAP
  const std::size_t c = ClassOf(bytes);
  if (c != 0 && c <= kClasses) {
    FreeBlock*& head = Mine().heads[c];
    if (FreeBlock* b = head) {
      head = b->next;
      // A scene's objects are built by the hundred of one size, out of blocks last touched when
      // the scene before was freed: fetch the next one while this one is being built.
      if (head) __builtin_prefetch(head, 1);
      return b;
    }
    return ::operator new(c * kGrain);
  }
#endif
  return ::operator new(bytes);
}

void ObjectPool::Free(void* block, [[maybe_unused]] std::size_t bytes) {
  if (!block) return;
#ifndef PT_PLAIN_HEAP
  const std::size_t c = ClassOf(bytes);
  if (c != 0 && c <= kClasses) {
    auto* b = static_cast<FreeBlock*>(block);
    FreeBlock*& head = Mine().heads[c];
    b->next = head;
    head = b;
    return;
  }
#endif
  ::operator delete(block);
}

}  // namespace engine
