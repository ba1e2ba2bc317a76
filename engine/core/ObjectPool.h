#pragma once
// ObjectPool: the memory of scene objects, components and their life records, kept by size once
// freed. A level reload frees a whole scene and builds the next one out of the same sizes: the
// pool hands those blocks straight back, where the general heap sorted and merged thousands of
// them on every reload. Sanitizer builds use the plain heap, so freed objects are still caught.
#include <cstddef>
#include <new>

namespace engine {

class ObjectPool {
 public:
  static void* Allocate(std::size_t bytes);
  static void Free(void* block, std::size_t bytes);
};

/// An allocator over the pool, for the shared records of objects (std::allocate_shared).
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT(google-explicit-constructor): rebinding
  T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { ObjectPool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
