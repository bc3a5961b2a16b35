/*
 * Handles come from blocks of 1024 threaded into one free list: New pops its head, and Release,
 * reached when the last hold goes, pushes the handle back. Blocks are never freed, so a handle's
 * address stays valid for the whole run.
 */
#include "platform/core/object_handle.h"

#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kHandlesPerBlock = 1024;

struct HandlePool {
  std::vector<std::unique_ptr<ObjectHandle[]>> blocks;
  ObjectHandle* free = nullptr;
};

// Never destroyed: Refs kept in statics are let go after every other static is gone.
HandlePool& Pool() {
  static HandlePool& pool = *new HandlePool;
  return pool;
}

}  // namespace

HandleHold HandleHold::New(Object* target) {
  HandlePool& pool = Pool();
  if (!pool.free) {
    auto& block = pool.blocks.emplace_back(std::make_unique<ObjectHandle[]>(kHandlesPerBlock));
    for (std::size_t i = 0; i < kHandlesPerBlock; ++i)
      block[i].nextFree = i + 1 < kHandlesPerBlock ? &block[i + 1] : nullptr;
    pool.free = &block[0];
  }
  HandleHold hold;
  // The last handle of a block has a null nextFree, so popping it leaves the list empty and the
  // next call adds a block.
  hold.m_Handle = std::exchange(pool.free, pool.free->nextFree);
  hold.m_Handle->target = target;
  hold.m_Handle->holds = 1;
  hold.m_Handle->nextFree = nullptr;
  return hold;
}

void HandleHold::Release(ObjectHandle* handle) {
  HandlePool& pool = Pool();
  handle->target = nullptr;
  handle->nextFree = std::exchange(pool.free, handle);
}

}  // namespace engine
