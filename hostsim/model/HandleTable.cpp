// hostsim/model/HandleTable.cpp: the host's memory handles.
#include "hostsim/model/HandleTable.h"

#include <cstdlib>
#include <cstring>

namespace {

// Null when the memory cannot be had. malloc(0) may give null too: every
// block has at least one byte.
void* NewBlock(int32_t size) {
  // Asking for one byte when size is 0 or less means a null result can only be a failed
  // allocation, so an empty block still gets a real address of its own.
  return std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
}

} // namespace

// Releases whatever is still held. A disposed block's master is null and free ignores null, so
// nothing is freed twice.
HandleTable::~HandleTable() {
  for (Block& block : fBlocks) {
    std::free(block.master);
  }
}

MemHandle HandleTable::New(int32_t size, int line) {
  if (size < 0 || fRefusing) {
    return nullptr;
  }
  void* memory = NewBlock(size);
  if (memory == nullptr) {
    return nullptr;
  }
  // A deque leaves its elements in place when it grows at the end, so the address of master taken
  // below stays valid for the table's life. Entries are never erased, which also keeps the
  // positions stored in fIndex right.
  Block& block = fBlocks.emplace_back(Block{memory, size, 0, false, line});
  std::memset(block.master, kFreshByte, static_cast<size_t>(size));
  const MemHandle handle = &block.master;
  fIndex.emplace(handle, fBlocks.size() - 1);
  return handle;
}

const HandleTable::Block* HandleTable::Find(MemHandle handle) const {
  const auto found = fIndex.find(handle);
  return found == fIndex.end() ? nullptr : &fBlocks[found->second];
}

HandleTable::Block* HandleTable::Find(MemHandle handle) {
  const auto found = fIndex.find(handle);
  return found == fIndex.end() ? nullptr : &fBlocks[found->second];
}

HandleUse HandleTable::Dispose(MemHandle handle) {
  Block* block = Find(handle);
  if (block == nullptr) {
    return HandleUse::kUnknown;
  }
  if (block->disposed) {
    return HandleUse::kDisposed;
  }
  std::free(block->master);
  block->master = nullptr;
  // The entry stays behind as a marker, so a second dispose is told apart from an unknown handle.
  // The lock count is not consulted: a locked block is released too.
  block->disposed = true;
  return HandleUse::kOk;
}

HandleUse HandleTable::Lock(MemHandle handle, bool lock) {
  Block* block = Find(handle);
  if (block == nullptr) {
    return HandleUse::kUnknown;
  }
  if (block->disposed) {
    return HandleUse::kDisposed;
  }
  // Locks nest: after two locks, one unlock still leaves the block pinned. An unlock at zero
  // changes nothing, so the count cannot go negative.
  if (lock) {
    ++block->locks;
  } else if (block->locks == 0) {
    return HandleUse::kNotLocked;
  } else {
    --block->locks;
  }
  return HandleUse::kOk;
}

HandleUse HandleTable::Size(MemHandle handle, int32_t* size) const {
  const Block* block = Find(handle);
  if (block == nullptr) {
    return HandleUse::kUnknown;
  }
  if (block->disposed) {
    return HandleUse::kDisposed;
  }
  *size = block->size;
  return HandleUse::kOk;
}

bool HandleTable::IsLive(MemHandle handle) const {
  const Block* block = Find(handle);
  return block != nullptr && !block->disposed;
}

// The id is the position plus one, so a disposed handle keeps its id and 0 is left to mean
// unknown.
int HandleTable::Id(MemHandle handle) const {
  const auto found = fIndex.find(handle);
  return found == fIndex.end() ? 0 : static_cast<int>(found->second) + 1;
}

std::vector<LiveHandle> HandleTable::Live() const {
  std::vector<LiveHandle> live;
  for (size_t i = 0; i < fBlocks.size(); ++i) {
    if (!fBlocks[i].disposed) {
      live.push_back({static_cast<int>(i) + 1, fBlocks[i].size, fBlocks[i].line, fBlocks[i].locks});
    }
  }
  return live;
}

void HandleTable::MoveUnlockedBlocks() {
  for (Block& block : fBlocks) {
    if (block.disposed || block.locks > 0) {
      continue;
    }
    // Follows the one-byte minimum of NewBlock, so the copy and the fill stay inside both
    // allocations.
    const size_t bytes = block.size > 0 ? static_cast<size_t>(block.size) : 1;
    void* moved = NewBlock(block.size);
    if (moved == nullptr) {
      continue; // no room to move it to: it stays
    }
    std::memcpy(moved, block.master, bytes);
    std::memset(block.master, kStaleByte, bytes);
    std::free(block.master);
    // Only the master pointer changes. The handle and its index entry stay as they were, so a read
    // through the handle finds the moved bytes.
    block.master = moved;
  }
}
