// hostsim/model/Host.h
//
// The simulated host application: the callback entry the plug-in receives,
// the dispatcher behind it, and every host routine hostsim offers, served
// against the glue's routine table (host/BnRoutines.def) so that each one has
// exactly the table's signature. A Host owns the model the routines work on
// (HostModel), the memory handles it hands out (HandleTable), the dialogs the
// plug-in builds, and what it noticed: debug messages, problems (a handle
// never disposed, a dispose of a handle it does not know) and breaches of
// the host contract (a null pointer where the host must read or write).
//
// In-process use. The dispatcher takes only a selector, so it finds its host
// through a process-wide pointer: one Host exists at a time (a second one
// aborts), and it answers every entry it handed out while it lives. Tests
// put its entry into gCBP and call the glue:
//
//   Host host;                               // the current host from here on
//   gCBP = host.Entry();
//   Bn_ToolPointCount(gCBP);                 // 0: no point placed
//   host.Offer(621, false);                  // as `host without 621`
//   Bn_ToolPointCount(gCBP);                 // -1: the glue's default
//   host.Model().version = 9;                // what Bn_GetHostVersion writes
//   gCBP = nullptr;
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/BnHostTypes.h"
#include "host/BnToolProtocol.h"
#include "hostsim/model/DialogModel.h"
#include "hostsim/model/HandleTable.h"
#include "hostsim/model/HostModel.h"
#include "hostsim/model/RoutineNames.h"

// Something the host noticed while the plug-in ran.
struct HostNote {
  enum class Kind {
    kMessage, // a debug message, print or owner the plug-in sent (Bn_Kludge 2001 to 2008)
    kProblem, // a misuse the host survives, or a dialog answer it could not play: fails a --strict
              // run
    kBreach,  // a misuse a real host would not survive: the run stops
  };
  Kind kind;
  int line; // the session line of the event in progress (0: none)
  std::string text;
  // The routine the note is about: the innermost call open when it was made
  // (selector 0 is Bn_BoundsOf), or the routine a look-up asked for; none for
  // a note on no routine (made outside any call, or a dialog answer).
  std::optional<uint32_t> selector;
  // Made by the dispatcher on a look-up of the routine through the entry of
  // another event, not by the routine itself.
  bool lookUp = false;
};

// One host call of the trace: the routine's name, its arguments, its result
// and what it did, nested by depth when the plug-in called back into the
// host from a callback.
struct TraceCall {
  int depth;
  std::string text;
};

// One answer of the user to a dialog, queued by the session.
struct DialogAnswer {
  enum class Kind { kCheck, kOk, kCancel };
  Kind kind;
  int line;
  int32_t item = 0; // kCheck
  bool on = false;  // kCheck
};

// A dialog as it was run: as shown after its setup event, the answers
// played, and the result of Bn_RunDialog.
struct DialogRun {
  Dialog shown;
  std::vector<std::string> played;
  int32_t result;
};

// The item numbers of Bn_RunDialog's protocol (its setup event is
// kDialogSetupEvent, host/BnToolProtocol.h).
inline constexpr int32_t kDialogOkItem = 1;
inline constexpr int32_t kDialogCancelItem = 2;

class Host {
public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The host alive now; aborts when there is none.
  static Host& Current();

  // The callback entry to hand to the plug-in.
  HostEntry Entry() const { return &fSlot; }

  // A second entry, for an event the host sends while one of its routines
  // runs (a nested main). It serves the same routines while the nested event
  // is open. A look-up through it once the event is closed, or through
  // Entry() while it is open, is a problem: the plug-in used the entry of
  // another event (it did not restore gCBP, or kept an old entry).
  HostEntry NestedEntry() const { return &fNestedSlot; }
  void SetNestedOpen(bool open) { fNestedOpen = open; }

  // Marks a routine offered or missing (a missing routine's look-up gives
  // null, and the glue returns its default). Selectors outside the table
  // are never offered.
  void Offer(uint32_t selector, bool offered);
  bool Offers(uint32_t selector) const;

  HostModel& Model() { return fModel; }
  const HostModel& Model() const { return fModel; }
  HandleTable& Handles() { return fHandles; }
  const HandleTable& Handles() const { return fHandles; }

  // The session line of the event in progress, for notes and handles.
  void SetLine(int line) { fLine = line; }
  int Line() const { return fLine; }

  // Notes, in the order noticed; Take empties the list. A note made while a
  // routine runs is about the innermost open call, and a problem or breach
  // there begins with the routine's name and ": " (a message keeps the
  // plug-in's text). In Bn_NewHandle:
  //   host.Note(kProblem, "negative size -1");  // selector 375,
  //                                             // "Bn_NewHandle: negative size -1"
  void Note(HostNote::Kind kind, std::string text);
  // A note about no routine, with its text as given, even while one runs.
  void NoteWithoutRoutine(HostNote::Kind kind, std::string text);
  // Names the request of the open call, for a routine that serves several
  // (Bn_Kludge's code), in the call's notes from here on: "Bn_Kludge 5678: ".
  void NameRequest(int request);
  std::vector<HostNote> TakeNotes();
  bool Breached() const { return fBreached; }

  // The call trace, recorded while tracing is on; Take empties it.
  void SetTracing(bool on) { fTracing = on; }
  bool Tracing() const { return fTracing; }
  std::vector<TraceCall> TakeTrace();

  // The routine calls served so far (nested ones included), whether traced
  // or not.
  uint64_t ServedCalls() const { return fServedCalls; }

  // Runs before every served routine, with its selector, once the call is
  // counted and opened: a nested main made here nests in the trace. An empty
  // hook removes it.
  void SetCallHook(std::function<void(uint32_t selector)> hook) { fCallHook = std::move(hook); }

  // Used by each served routine around its work (see RoutineThunk.h): the
  // call is opened before the routine runs, so that nested calls come after
  // it in the trace and notes know their routine, and closed when it
  // returns, its trace entry filled in with text. Notes appended in between
  // go to the innermost open call's entry. BeginCall counts the call and
  // runs the call hook.
  void BeginCall(uint32_t selector);
  void EndCall(std::string text);
  void AppendToCall(const std::string& note);

  // Dialogs: made by Bn_CreateDialog, closed when Bn_RunDialog returns.
  Dialog& CreateDialog(std::string title, std::string defaultLabel, std::string cancelLabel);
  Dialog* FindDialog(int32_t id);
  void CloseDialog(int32_t id);

  // The session's answers to the dialogs of the next event. Each run takes
  // the answers one by one up to and including the next ok or cancel.
  void QueueAnswers(std::vector<DialogAnswer> answers);
  // The next answer for the dialog that runs (as it stands now): the next
  // one queued, else the answer source's, else none (the dialog closes).
  std::optional<DialogAnswer> NextAnswer(const Dialog& dialog);
  // A user answering as the dialog runs (hostsim serve): asked, on the
  // thread that runs the dialog, whenever no answer is queued; it may wait.
  using AnswerSource = std::function<std::optional<DialogAnswer>(const Dialog& dialog)>;
  void SetAnswerSource(AnswerSource source) { fAnswerSource = std::move(source); }
  std::vector<DialogAnswer> TakePendingAnswers();
  void RecordDialogRun(DialogRun run) { fDialogRuns.push_back(std::move(run)); }
  std::vector<DialogRun> TakeDialogRuns();

  // The owner named by the last debug owner request (Bn_Kludge 2005).
  std::string& DebugOwner() { return fDebugOwner; }

  // Serves a routine: what the dispatcher hands out for selector while it is
  // offered. Use ServeRoutine (RoutineThunk.h), which checks the signature.
  void Serve(uint32_t selector, HostRoutine routine);

private:
  static HostRoutine BN_CDECL Dispatch(uint32_t selector);
  static HostRoutine BN_CDECL DispatchNested(uint32_t selector);
  HostRoutine LookUp(uint32_t selector);
  void NoteEntryOfAnotherEvent(uint32_t selector, const char* entry);
  void Record(HostNote note);

  HostDispatcher fSlot;
  HostDispatcher fNestedSlot;
  bool fNestedOpen = false;
  std::array<HostRoutine, kSelectorLimit> fRoutines{};
  std::bitset<kSelectorLimit> fMissing;

  HostModel fModel;
  HandleTable fHandles;
  std::map<int32_t, Dialog> fDialogs;
  int32_t fNextDialog = 1;
  std::deque<DialogAnswer> fAnswers;
  AnswerSource fAnswerSource;
  std::vector<DialogRun> fDialogRuns;
  std::string fDebugOwner;

  int fLine = 0;
  std::vector<HostNote> fNotes;
  bool fBreached = false;

  // A routine call that has not returned yet, innermost last.
  struct OpenCall {
    uint32_t selector;
    std::optional<size_t> trace; // its entry in fTrace, when traced
    std::string request;         // " 5678" once named
  };

  bool fTracing = false;
  uint64_t fServedCalls = 0;
  std::function<void(uint32_t)> fCallHook;
  std::vector<TraceCall> fTrace;
  std::vector<OpenCall> fOpenCalls;
};
