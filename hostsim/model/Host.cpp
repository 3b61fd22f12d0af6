// hostsim/model/Host.cpp: the simulated host's entry, dispatcher and bookkeeping.
#include "hostsim/model/Host.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "hostsim/model/ServedRoutines.h"

namespace {

// Set by the constructor and cleared by the destructor. The static dispatch functions receive only
// a selector and have no other way to reach their host.
Host* gCurrentHost = nullptr;

} // namespace

Host::Host() : fSlot(&Dispatch), fNestedSlot(&DispatchNested) {
  if (gCurrentHost != nullptr) {
    std::fprintf(stderr, "hostsim: a second Host was made while one is alive\n");
    std::abort();
  }
  gCurrentHost = this;
  // Runs last, when the routine table and the current-host pointer are both in place.
  ServeHostRoutines(*this);
}

Host::~Host() {
  gCurrentHost = nullptr;
}

Host& Host::Current() {
  if (gCurrentHost == nullptr) {
    std::fprintf(stderr, "hostsim: a host routine was called with no Host alive\n");
    std::abort();
  }
  return *gCurrentHost;
}

namespace {

// The limit is tested first, so RoutineName is asked only about numbers inside the table. A number
// without a name is shown as "selector N".
std::string SelectorText(uint32_t selector) {
  const char* name = selector < kSelectorLimit ? RoutineName(selector) : nullptr;
  return name != nullptr ? std::string(name) : "selector " + std::to_string(selector);
}

} // namespace

// Use of the wrong entry is noted but the look-up still goes ahead, so the plug-in gets the same
// routine as through the right one. DispatchNested mirrors this with the opposite test.
HostRoutine BN_CDECL Host::Dispatch(uint32_t selector) {
  Host& host = Current();
  if (host.fNestedOpen) {
    host.NoteEntryOfAnotherEvent(selector, "the outer event while a nested event ran");
  }
  return host.LookUp(selector);
}

HostRoutine BN_CDECL Host::DispatchNested(uint32_t selector) {
  Host& host = Current();
  if (!host.fNestedOpen) {
    host.NoteEntryOfAnotherEvent(selector, "a nested event that had returned");
  }
  return host.LookUp(selector);
}

HostRoutine Host::LookUp(uint32_t selector) {
  if (selector < kSelectorLimit && !fMissing[selector] && fRoutines[selector] != nullptr) {
    return fRoutines[selector];
  }
  // A missing routine leaves a line in the trace but no note, since a plug-in may ask for a
  // routine to learn whether it exists.
  if (fTracing) {
    fTrace.push_back(
        {static_cast<int>(fOpenCalls.size()), SelectorText(selector) + ": not offered"});
  }
  return nullptr;
}

void Host::Serve(uint32_t selector, HostRoutine routine) {
  // The checked access throws std::out_of_range for a selector beyond the table, where Offer
  // ignores one.
  fRoutines.at(selector) = routine;
}

void Host::Offer(uint32_t selector, bool offered) {
  if (selector < kSelectorLimit) {
    fMissing[selector] = !offered;
  }
}

bool Host::Offers(uint32_t selector) const {
  return selector < kSelectorLimit && !fMissing[selector] && fRoutines[selector] != nullptr;
}

// A look-up through the entry of an event other than the one open.
void Host::NoteEntryOfAnotherEvent(uint32_t selector, const char* entry) {
  Record({HostNote::Kind::kProblem, fLine,
          SelectorText(selector) + " was looked up through the entry of " + entry, selector, true});
}

void Host::Note(HostNote::Kind kind, std::string text) {
  if (fOpenCalls.empty()) {
    NoteWithoutRoutine(kind, std::move(text));
    return;
  }
  const OpenCall& call = fOpenCalls.back();
  // A message keeps the plug-in's own text. Other kinds gain the prefix, so with request 5678
  // named, "bad" becomes "Bn_Kludge 5678: bad".
  if (kind != HostNote::Kind::kMessage) {
    text = RoutineName(call.selector) + call.request + ": " + text;
  }
  Record({kind, fLine, std::move(text), call.selector});
}

void Host::NoteWithoutRoutine(HostNote::Kind kind, std::string text) {
  Record({kind, fLine, std::move(text), std::nullopt});
}

// Every note passes through here. The breach flag is separate from the list, so taking the notes
// does not clear it. The text goes to the trace before the note is moved away.
void Host::Record(HostNote note) {
  if (note.kind == HostNote::Kind::kBreach) {
    fBreached = true;
  }
  AppendToCall(note.text);
  fNotes.push_back(std::move(note));
}

void Host::NameRequest(int request) {
  if (!fOpenCalls.empty()) {
    fOpenCalls.back().request = " " + std::to_string(request);
  }
}

std::vector<HostNote> Host::TakeNotes() {
  return std::exchange(fNotes, {});
}

std::vector<TraceCall> Host::TakeTrace() {
  return std::exchange(fTrace, {});
}

void Host::BeginCall(uint32_t selector) {
  ++fServedCalls;
  OpenCall call{selector, std::nullopt, {}};
  if (fTracing) {
    // The entry is kept as an index because nested calls can grow fTrace and move its elements.
    // Depth is read before this call is pushed, so an outermost call has depth 0 and one nested in
    // it has depth 1.
    call.trace = fTrace.size();
    fTrace.push_back({static_cast<int>(fOpenCalls.size()), {}});
  }
  fOpenCalls.push_back(std::move(call));
  if (fCallHook) {
    fCallHook(selector);
  }
}

// Closes the innermost call, so each EndCall needs its own earlier BeginCall, and nested calls
// must end first.
void Host::EndCall(std::string text) {
  const OpenCall call = std::move(fOpenCalls.back());
  fOpenCalls.pop_back();
  if (call.trace) {
    // The notes appended while the call ran follow its own text.
    std::string& entry = fTrace[*call.trace].text;
    // The call's text is known only now, while its notes are already in the entry: " [x]" becomes
    // the text followed by " [x]".
    entry = std::move(text) + entry;
  }
}

void Host::AppendToCall(const std::string& note) {
  if (!fOpenCalls.empty() && fOpenCalls.back().trace) {
    fTrace[*fOpenCalls.back().trace].text += " [" + note + "]";
  }
}

// Ids start at 1 and are not reused, which leaves 0 for a failed creation. The map keeps the
// returned reference valid until this dialog is closed, even if others are added.
Dialog& Host::CreateDialog(std::string title, std::string defaultLabel, std::string cancelLabel) {
  const int32_t id = fNextDialog++;
  return fDialogs
      .emplace(id, Dialog(id, std::move(title), std::move(defaultLabel), std::move(cancelLabel)))
      .first->second;
}

Dialog* Host::FindDialog(int32_t id) {
  const auto found = fDialogs.find(id);
  return found == fDialogs.end() ? nullptr : &found->second;
}

void Host::CloseDialog(int32_t id) {
  fDialogs.erase(id);
}

void Host::QueueAnswers(std::vector<DialogAnswer> answers) {
  fAnswers.insert(fAnswers.end(), answers.begin(), answers.end());
}

// Queued answers go first, so the answer source is asked only once the queue is empty.
std::optional<DialogAnswer> Host::NextAnswer(const Dialog& dialog) {
  if (!fAnswers.empty()) {
    const DialogAnswer answer = fAnswers.front();
    fAnswers.pop_front();
    return answer;
  }
  return fAnswerSource ? fAnswerSource(dialog) : std::nullopt;
}

std::vector<DialogAnswer> Host::TakePendingAnswers() {
  std::vector<DialogAnswer> pending(fAnswers.begin(), fAnswers.end());
  fAnswers.clear();
  return pending;
}

std::vector<DialogRun> Host::TakeDialogRuns() {
  return std::exchange(fDialogRuns, {});
}
