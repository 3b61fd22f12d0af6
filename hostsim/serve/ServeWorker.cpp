// hostsim/serve/ServeWorker.cpp: the plug-in's thread.
#include "hostsim/serve/ServeWorker.h"

#include <cstdlib>

#include "hostsim/report/JsonReport.h"
#include "hostsim/serve/ServeSession.h"

namespace {

// Wraps text as the member "error" of a JSON object. The callers pick the status: 400 for a line
// that did not play, 404 for a cursor query without a result, 409 for a line refused while a
// dialog is open, 503 once stopping.
ServeReply JsonError(int status, const std::string& text) {
  return ServeReply{status, "application/json", JsonText({{"error", text}})};
}

} // namespace

ServeWorker::ServeWorker(PluginMainProc main, std::string pluginPath,
                         std::vector<Command> drawing) {
  // Started in the body, when the members are already constructed, because Run uses the mutex, the
  // queue and fSession straight away.
  fThread = std::thread([this, main, path = std::move(pluginPath),
                         objects = std::move(drawing)]() mutable { Run(main, path, objects); });
}

ServeWorker::~ServeWorker() {
  std::deque<std::shared_ptr<Job>> left;
  {
    std::lock_guard<std::mutex> lock(fMutex);
    fStopping = true;
    // Taken under the same lock that sets fStopping, so a job still queued is answered below and
    // one that comes later is refused by Post.
    left.swap(fJobs);
  }
  fWake.notify_all();
  for (std::shared_ptr<Job>& job : left) {
    Reply(job, JsonError(503, "hostsim is stopping"));
  }
  // If the thread waits inside a dialog, Next returns null there, AnswerFromPage cancels the
  // dialog, Play returns, and Run then ends its own loop.
  fThread.join();
}

void ServeWorker::Post(ServeRequest request, std::function<void(ServeReply)> done) {
  auto job = std::make_shared<Job>(Job{std::move(request), std::move(done)});
  bool queued = false;
  {
    std::lock_guard<std::mutex> lock(fMutex);
    if (!fStopping) {
      fJobs.push_back(job);
      queued = true;
    }
  }
  if (!queued) {
    // Runs on the caller's thread, after the lock is released.
    job->done(JsonError(503, "hostsim is stopping"));
    return;
  }
  fWake.notify_one();
}

// Answers a job once: the pointer is cleared, so a second Reply through it does nothing. Run
// relies on this when a dialog is cancelled after fCurrent was already answered.
void ServeWorker::Reply(std::shared_ptr<Job>& job, ServeReply reply) {
  if (job) {
    job->done(std::move(reply));
    job.reset();
  }
}

std::shared_ptr<ServeWorker::Job> ServeWorker::Next() {
  std::unique_lock<std::mutex> lock(fMutex);
  fWake.wait(lock, [this] { return fStopping || !fJobs.empty(); });
  if (fStopping) {
    return nullptr;
  }
  std::shared_ptr<Job> job = std::move(fJobs.front());
  fJobs.pop_front();
  return job;
}

void ServeWorker::Run(PluginMainProc main, const std::string& pluginPath,
                      std::vector<Command> drawing) {
  fSession = std::make_unique<ServeSession>(main, pluginPath, std::move(drawing));
  fSession->GetHost().SetAnswerSource(
      [this](const Dialog& dialog) { return AnswerFromPage(dialog); });
  fSession->Start();
  while (std::shared_ptr<Job> job = Next()) {
    if (job->request.kind != ServeRequest::Kind::kPlay) {
      Reply(job, Query(job->request));
      continue;
    }
    // Held in a member so that AnswerFromPage, which runs inside Play, can answer this line and
    // put the closing answer in its place.
    fCurrent = job;
    std::string error;
    const bool played = fSession->Play(fCurrent->request.text, &error);
    // A line that ran a dialog is answered when the dialog shows; the answer
    // that closed it is answered here.
    Reply(fCurrent, played ? PlayedState() : JsonError(400, error));
  }
  fSession->GetHost().SetAnswerSource(nullptr);
  fSession.reset();
}

ServeReply ServeWorker::PlayedState() {
  return ServeReply{200, "application/json", fSession->StateJson(true)};
}

ServeReply ServeWorker::Query(const ServeRequest& request) {
  switch (request.kind) {
  case ServeRequest::Kind::kSession:
    return ServeReply{200, "text/plain; charset=utf-8", fSession->SavedSession()};
  case ServeRequest::Kind::kCursor: {
    std::string error;
    const std::optional<std::string> cursor = fSession->CursorJson(
        static_cast<int32_t>(std::strtol(request.text.c_str(), nullptr, 10)), &error);
    return cursor ? ServeReply{200, "application/json", *cursor} : JsonError(404, error);
  }
  default:
    return ServeReply{200, "application/json", fSession->StateJson()};
  }
}

std::optional<DialogAnswer> ServeWorker::AnswerFromPage(const Dialog& dialog) {
  fSession->SetOpenDialog(dialog);
  // The line that opened the dialog, or the answer just played, is answered
  // with the dialog as it stands now.
  Reply(fCurrent, PlayedState());
  while (std::shared_ptr<Job> job = Next()) {
    if (job->request.kind != ServeRequest::Kind::kPlay) {
      Reply(job, Query(job->request));
      continue;
    }
    std::string error;
    const std::optional<DialogAnswer> answer = fSession->AnswerLine(job->request.text, &error);
    if (!answer) {
      Reply(job, JsonError(409, error));
      continue;
    }
    // Left unanswered here: the next AnswerFromPage replies if the dialog asks again, otherwise
    // Run does once Play returns.
    fCurrent = std::move(job);
    return answer;
  }
  // Stopping: the dialog closes as cancelled.
  return DialogAnswer{DialogAnswer::Kind::kCancel, 0};
}
