// hostsim/serve/Serve.cpp: the HTTP side of `hostsim serve`.
#include "hostsim/serve/Serve.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "hostsim/report/JsonReport.h"
#include "hostsim/serve/ServePage.h"
#include "hostsim/serve/ServeWorker.h"

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr size_t kMaxBody = 1024;          // a request carries one session line
constexpr int kHttpThreads = 4;            // each waits for the plug-in's thread in turn
constexpr double kRequestsPerSecond = 200; // a page sends at most one move a frame
constexpr double kBurst = 400;

// A token bucket over all requests: a page that floods the server gets 429.
class RateLimit {
public:
  bool Take() {
    std::lock_guard<std::mutex> lock(fMutex);
    const auto now = std::chrono::steady_clock::now();
    fTokens = std::min(kBurst, fTokens + std::chrono::duration<double>(now - fLast).count() *
                                             kRequestsPerSecond);
    fLast = now;
    if (fTokens < 1) {
      return false;
    }
    fTokens -= 1;
    return true;
  }

private:
  std::mutex fMutex;
  double fTokens = kBurst;
  std::chrono::steady_clock::time_point fLast = std::chrono::steady_clock::now();
};

// Which page drives the tool: each page claims it when it opens and names
// itself in every request after.
class PageOwner {
public:
  // A new page's number, or 0 while the dialog that the driving page opened
  // runs (the tool is busy).
  int Claim(bool dialogOpen) {
    std::lock_guard<std::mutex> lock(fMutex);
    if (dialogOpen && fOwner != 0) {
      return 0;
    }
    fOwner = ++fLastPage;
    return fOwner;
  }
  bool Drives(const std::string& page) {
    std::lock_guard<std::mutex> lock(fMutex);
    return fOwner != 0 && page == std::to_string(fOwner);
  }

private:
  std::mutex fMutex;
  int fOwner = 0;
  int fLastPage = 0;
};

void Send(httplib::Response& response, const ServeReply& reply) {
  response.status = reply.status;
  response.set_content(reply.body, reply.contentType.c_str());
}

void SendError(httplib::Response& response, int status, const std::string& text) {
  Send(response, ServeReply{status, "application/json", JsonText({{"error", text}})});
}

void Route(httplib::Server& server, ServeWorker& worker, PageOwner& owner, RateLimit& rate,
           const int& port) {
  server.set_pre_routing_handler([&](const httplib::Request& request, httplib::Response& response) {
    // Only pages of this server: a page of another site that points the
    // browser here names another host (and cannot name its page).
    const std::string host = request.get_header_value("Host");
    const std::string suffix = ":" + std::to_string(port);
    if (host != kLoopback + suffix && host != "localhost" + suffix) {
      SendError(response, 403, "this server answers " + std::string(kLoopback) + suffix + " only");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (!rate.Take()) {
      SendError(response, 429, "too many requests");
      return httplib::Server::HandlerResponse::Handled;
    }
    const bool api = request.path.rfind("/api/", 0) == 0;
    if (api && request.path != "/api/claim" &&
        !owner.Drives(request.get_header_value("X-Hostsim-Page"))) {
      SendError(response, 409, "another page took over the tool");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
    response.set_header("Cache-Control", "no-store");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Content-Security-Policy",
                        "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
  });

  server.Post("/api/claim", [&](const httplib::Request&, httplib::Response& response) {
    const int page = owner.Claim(worker.DialogOpen());
    if (page == 0) {
      SendError(response, 409, "the tool is busy: its preferences dialog is open on another page");
      return;
    }
    response.set_content(JsonText({{"page", page}}), "application/json");
  });
  server.Get("/api/state", [&](const httplib::Request&, httplib::Response& response) {
    Send(response, worker.Handle({ServeRequest::Kind::kState, ""}));
  });
  server.Post("/api/do", [&](const httplib::Request& request, httplib::Response& response) {
    // {"line": "one session line"}
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("line") || !body["line"].is_string()) {
      SendError(response, 400, "the body must be {\"line\": \"one session line\"}");
      return;
    }
    Send(response, worker.Handle({ServeRequest::Kind::kPlay, body["line"].get<std::string>()}));
  });
  server.Get("/api/session", [&](const httplib::Request&, httplib::Response& response) {
    Send(response, worker.Handle({ServeRequest::Kind::kSession, ""}));
    response.set_header("Content-Disposition", "attachment; filename=\"page.hostsim\"");
  });
  server.Get(R"(/api/cursor/(\d{1,5}))",
             [&](const httplib::Request& request, httplib::Response& response) {
               Send(response, worker.Handle({ServeRequest::Kind::kCursor, request.matches[1]}));
             });
  server.Get(
      R"(/[a-z]*(\.[a-z]+)?)", [](const httplib::Request& request, httplib::Response& response) {
        const ServedFile* file = FindServedFile(request.path == "/" ? "/index.html" : request.path);
        if (file == nullptr) {
          SendError(response, 404, "no such page");
          return;
        }
        response.set_content(file->bytes.data(), file->bytes.size(), file->type);
      });
}

} // namespace

bool ServeTool(PluginMainProc main, const std::string& pluginPath, int port) {
  // SIGINT and SIGTERM stop the server; they are taken by one thread only,
  // so every thread made from here on blocks them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  ServeWorker worker(main, pluginPath);
  httplib::Server server;
  server.new_task_queue = [] { return new httplib::ThreadPool(kHttpThreads); };
  server.set_payload_max_length(kMaxBody);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  PageOwner owner;
  RateLimit rate;
  const int asked = port;
  Route(server, worker, owner, rate, port);

  if (port == 0) {
    port = server.bind_to_any_port(kLoopback);
  } else if (!server.bind_to_port(kLoopback, port)) {
    port = -1;
  }
  if (port <= 0) {
    std::fprintf(stderr, "hostsim: cannot listen on %s port %d\n", kLoopback, asked);
    return false;
  }
  std::printf("hostsim serve: http://%s:%d/\n", kLoopback, port);
  std::fflush(stdout);

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  server.listen_after_bind();
  kill(getpid(), SIGINT); // wakes the stopper when listening ended otherwise
  stopper.join();
  return true;
}
