// hostsim/model/Host.cpp: the simulated host's entry, dispatcher and bookkeeping.
#include "hostsim/model/Host.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "hostsim/model/HostRoutines.h"

namespace {

Host* gCurrentHost = nullptr;

} // namespace

Host::Host() : fSlot(&Dispatch), fNestedSlot(&DispatchNested) {
  if (gCurrentHost != nullptr) {
    std::fprintf(stderr, "hostsim: a second Host was made while one is alive\n");
    std::abort();
  }
  gCurrentHost = this;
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

std::string SelectorText(uint32_t selector) {
  const char* name = selector < kSelectorLimit ? RoutineName(selector) : nullptr;
  return name != nullptr ? std::string(name) : "selector " + std::to_string(selector);
}

} // namespace

HostRoutine BN_CDECL Host::Dispatch(uint32_t selector) {
  Host& host = Current();
  if (host.fNestedOpen) {
    host.Note(HostNote::Kind::kProblem,
              SelectorText(selector) +
                  " was looked up through the entry of the outer event while a nested event ran");
  }
  return host.LookUp(selector);
}

HostRoutine BN_CDECL Host::DispatchNested(uint32_t selector) {
  Host& host = Current();
  if (!host.fNestedOpen) {
    host.Note(HostNote::Kind::kProblem,
              SelectorText(selector) +
                  " was looked up through the entry of a nested event that had returned");
  }
  return host.LookUp(selector);
}

HostRoutine Host::LookUp(uint32_t selector) {
  if (selector < kSelectorLimit && !fMissing[selector] && fRoutines[selector] != nullptr) {
    return fRoutines[selector];
  }
  if (fTracing) {
    fTrace.push_back({fDepth, SelectorText(selector) + ": not offered"});
  }
  return nullptr;
}

void Host::Serve(uint32_t selector, HostRoutine routine) {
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

void Host::Note(HostNote::Kind kind, std::string text) {
  if (kind == HostNote::Kind::kBreach) {
    fBreached = true;
  }
  AppendToCall(text);
  fNotes.push_back({kind, fLine, std::move(text)});
}

std::vector<HostNote> Host::TakeNotes() {
  return std::exchange(fNotes, {});
}

std::vector<TraceCall> Host::TakeTrace() {
  return std::exchange(fTrace, {});
}

size_t Host::BeginCall(uint32_t selector) {
  ++fServedCalls;
  const size_t call = fTrace.size();
  if (fTracing) {
    fTrace.push_back({fDepth, {}});
    fOpenCalls.push_back(call);
  }
  ++fDepth;
  if (fCallHook) {
    fCallHook(selector);
  }
  return call;
}

void Host::EndCall(size_t call, std::string text) {
  --fDepth;
  if (fTracing && !fOpenCalls.empty()) {
    fOpenCalls.pop_back();
    // The notes appended while the call ran follow its own text.
    fTrace[call].text = std::move(text) + fTrace[call].text;
  }
}

void Host::AppendToCall(const std::string& note) {
  if (fTracing && !fOpenCalls.empty()) {
    fTrace[fOpenCalls.back()].text += " [" + note + "]";
  }
}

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
