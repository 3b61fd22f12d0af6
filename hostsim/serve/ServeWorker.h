// hostsim/serve/ServeWorker.h
//
// The one thread of `hostsim serve` that calls the plug-in. The plug-in
// keeps process-wide state and expects its events one at a time on one
// thread, so the HTTP side never touches the host or the plug-in: it
// hands each request to this thread and is called back with the reply. While the
// preferences dialog runs, the thread is inside the plug-in's Bn_RunDialog;
// it then takes the page's dialog answers as the dialog's answers (the
// plug-in's callback runs as the user toggles), answers the page's queries,
// and refuses every other line until the dialog closes.
//
//   ServeWorker worker(plugin->Main(), plugin->Path(), {});
//   worker.Post({ServeRequest::Kind::kPlay, "click 0 0"},
//               [](ServeReply reply) { ... });  // on the plug-in's thread: status 200
//   worker.Post({ServeRequest::Kind::kPlay, "prefs"}, ...);      // ..."dialog":{"id":1,...
//   worker.Post({ServeRequest::Kind::kPlay, "dialog ok"}, ...);  // the dialog closes
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hostsim/model/Host.h"
#include "hostsim/model/PluginLoader.h"
#include "hostsim/session/Session.h"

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
  // Starts the thread, which makes the session, draws the drawing's
  // objects, sends action 1 and activates the tool before it serves any
  // request.
  ServeWorker(PluginMainProc main, std::string pluginPath, std::vector<Command> drawing);
  // Cancels a dialog that runs, answers what is still queued with 503, and
  // joins the thread.
  ~ServeWorker();
  ServeWorker(const ServeWorker&) = delete;
  ServeWorker& operator=(const ServeWorker&) = delete;

  // Queues the request for the plug-in's thread, which calls done with the
  // reply (503 at once while stopping).
  void Post(ServeRequest request, std::function<void(ServeReply)> done);

private:
  struct Job {
    ServeRequest request;
    std::function<void(ServeReply)> done;
  };

  void Run(PluginMainProc main, const std::string& pluginPath, std::vector<Command> drawing);
  std::shared_ptr<Job> Next(); // null once stopping
  ServeReply Query(const ServeRequest& request);
  // The state after a line played: the drawing only when it changed.
  ServeReply PlayedState();
  std::optional<DialogAnswer> AnswerFromPage(const Dialog& dialog);
  static void Reply(std::shared_ptr<Job>& job, ServeReply reply);

  std::mutex fMutex;
  std::condition_variable fWake;
  std::deque<std::shared_ptr<Job>> fJobs;
  bool fStopping = false;

  // Used on the plug-in's thread only.
  std::unique_ptr<ServeSession> fSession;
  std::shared_ptr<Job> fCurrent; // the line being played, until it is answered
  std::thread fThread;
};
