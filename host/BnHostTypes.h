// host/BnHostTypes.h
//
// The types exchanged with the host application: its callback entry, memory
// and object handles, its one-byte Boolean and the callbacks it calls back.
// Every routine and callback uses the C calling convention (BN_CDECL): the
// arguments on the stack, the last pushed first, removed by the caller.
//
// The widths of what crosses the interface are set out beside the routine
// table, in host/BnRoutines.def.
//
//   HostEntry cbp = ...;                          // handed in by the host
//   HostRoutine r = (*cbp)(621);                   // null: not offered
#pragma once

#include <cstdint>

// The C calling convention on the 32-bit targets; x86-64 has only one.
#if defined(__i386__)
#define BN_CDECL __attribute__((cdecl))
#else
#define BN_CDECL
#endif

// Any host routine, before it is cast to its signature from the routine table.
using HostRoutine = void(BN_CDECL*)();

// The host's dispatcher: the routine with the given selector, or null when
// the host does not offer it.
using HostDispatcher = HostRoutine(BN_CDECL*)(uint32_t selector);

// The callback entry: the address of the slot that holds the dispatcher.
using HostEntry = const HostDispatcher*;

// A host memory block, reached through its master pointer: *handle is the
// block's address (while the block is locked, stable).
using MemHandle = void**;

// A host drawing object.
using ObjectHandle = int32_t;

// The host's Boolean: one byte, 0 false, anything else true.
using BnBool = uint8_t;

// Called by Bn_RunDialog for each event of a dialog: item points to the item
// number of the event, data to its value (a check box's new state); env is
// the pointer given to Bn_RunDialog.
using DialogEventProc = void(BN_CDECL*)(int32_t dialog, int32_t* item, int32_t* data, void* env);

// Called by Bn_ForEachObject once for each object, with the record address
// given to it.
using ObjectVisitProc = void(BN_CDECL*)(ObjectHandle object, HostEntry cbp, void* record);

// Records the host fills or reads by address; declared with their owners.
struct WorldPoint;
struct WorldPoint3;
struct WorldTransform;
struct WorldRect;
struct TSegmentBoxHits;
