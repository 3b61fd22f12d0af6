// hostsim/serve/ServeWorker.h
//
// The one thread of `hostsim serve` that calls the plug-in. The plug-in
// keeps process-wide state and expects its events one at a time on one
// thread, so the HTTP handlers never touch the host or the plug-in: each
// hands its request to this thread and waits for the reply. While the
// preferences dialog runs, the thread is inside the plug-in's Bn_RunDialog;
// it then takes the page's dialog answers as the dialog's answers (the
// plug-in's callback runs as the user toggles), answers the page's queries,
// and refuses every other line until the dialog closes.
//
//   ServeWorker worker(plugin->Main(), plugin->Path());
//   worker.Handle({ServeRequest::Kind::kPlay, "click 0 0"}).status;   // 200
//   worker.Handle({ServeRequest::Kind::kPlay, "prefs"}).body;         // ..."dialog":{"id":1,...
//   worker.DialogOpen();                                              // true
//   worker.Handle({ServeRequest::Kind::kPlay, "dialog ok"});          // the dialog closes
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "hostsim/model/Host.h"
#include "hostsim/model/PluginLoader.h"

class ServeSession;

struct ServeRequest {
  enum class Kind {
    kPlay,    // text: a session line (ServeSession::Play, or a dialog answer)
    kState,   // the state as JSON
    kSession, // the session so far as a session file
    kCursor,  // text: the id of a cursor whose image is wanted, as JSON
  };
  Kind kind;
  std::string text;
};

struct ServeReply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

class ServeWorker {
public:
  // Starts the thread, which makes the session, sends action 1 and
  // activates the tool before it serves any request.
  ServeWorker(PluginMainProc main, std::string pluginPath);
  // Cancels a dialog that runs, answers what is still queued with 503, and
  // joins the thread.
  ~ServeWorker();
  ServeWorker(const ServeWorker&) = delete;
  ServeWorker& operator=(const ServeWorker&) = delete;

  // Runs the request on the plug-in's thread and waits for its reply.
  ServeReply Handle(ServeRequest request);

  // Whether the preferences dialog is open now.
  bool DialogOpen() const { return fDialogOpen; }

private:
  struct Job {
    ServeRequest request;
    std::promise<ServeReply> reply;
  };

  void Run(PluginMainProc main, const std::string& pluginPath);
  std::shared_ptr<Job> Next(); // null once stopping
  ServeReply Query(const ServeRequest& request);
  std::optional<DialogAnswer> AnswerFromPage(const Dialog& dialog);
  static void Reply(std::shared_ptr<Job>& job, ServeReply reply);

  std::mutex fMutex;
  std::condition_variable fWake;
  std::deque<std::shared_ptr<Job>> fJobs;
  bool fStopping = false;
  std::atomic<bool> fDialogOpen{false};

  // Used on the plug-in's thread only.
  std::unique_ptr<ServeSession> fSession;
  std::shared_ptr<Job> fCurrent; // the line being played, until it is answered
  std::thread fThread;
};
