// hostsim/model/HandleTable.h
//
// The host's memory handles: a handle is the address of a master pointer,
// and the master pointer holds the block's address. The table knows every
// handle it gave out, so it can judge a handle the plug-in passes back
// (unknown, already disposed), count locks, report the handles never
// disposed, and move every unlocked block between events the way a real
// host's memory manager may, so that a stale direct pointer shows.
//
//   HandleTable handles;
//   MemHandle h = handles.New(12, 7);        // made at session line 7
//   *static_cast<char*>(*h) = 1;             // the block, through the handle
//   handles.Dispose(h);                      // HandleUse::kOk
//   handles.Dispose(h);                      // HandleUse::kDisposed
//   handles.Live().empty();                  // true
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "host/BnHostTypes.h"

// What the table found for a handle the plug-in passed back.
enum class HandleUse {
  kOk,
  kUnknown,   // never handed out by this host
  kDisposed,  // handed out and already disposed
  kNotLocked, // an unlock without a lock
};

// A handle that is still allocated.
struct LiveHandle {
  int id;       // 1 for the first handle handed out, and so on
  int32_t size; // bytes
  int line;     // the session line whose event allocated it (0: none)
  int locks;    // locks not yet undone
};

class HandleTable {
public:
  HandleTable() = default;
  ~HandleTable();
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // A new handle to a block of size bytes, filled with kFreshByte; null for
  // a negative size, for a block the memory cannot be had for, and for
  // every size while the table refuses.
  MemHandle New(int32_t size, int line);

  // While refusing, New gives no block, as a host out of memory does.
  void SetRefusing(bool refusing) { fRefusing = refusing; }
  bool Refusing() const { return fRefusing; }

  // Releases the block; the handle stays known as disposed.
  HandleUse Dispose(MemHandle handle);

  // Counts a lock (lock true) or an unlock of a live handle.
  HandleUse Lock(MemHandle handle, bool lock);

  // The block's size in *size, for a live handle.
  HandleUse Size(MemHandle handle, int32_t* size) const;

  // Whether handle is live (handed out and not disposed).
  bool IsLive(MemHandle handle) const;

  // The handle's id (1, 2, ...), or 0 for a handle this table never made.
  int Id(MemHandle handle) const;

  // The live handles, oldest first.
  std::vector<LiveHandle> Live() const;

  // Moves every live, unlocked block to a new address; the old block is
  // filled with kStaleByte and freed. A block with no memory to move to
  // stays.
  void MoveUnlockedBlocks();

  // The byte a new block is filled with, and the byte a moved-away block is
  // overwritten with: reading either shows in the data.
  static constexpr unsigned char kFreshByte = 0xA5;
  static constexpr unsigned char kStaleByte = 0xDD;

private:
  struct Block {
    void* master; // first, so that &master is the handle
    int32_t size;
    int locks;
    bool disposed;
    int line;
  };

  const Block* Find(MemHandle handle) const;
  Block* Find(MemHandle handle);

  std::deque<Block> fBlocks; // stable addresses: each master pointer stays put
  std::unordered_map<MemHandle, size_t> fIndex;
  bool fRefusing = false;
};
