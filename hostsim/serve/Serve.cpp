// hostsim/serve/Serve.cpp: the HTTP side of `hostsim serve`, with Boost.Beast
// on one thread (docs/decisions.md, hostsim serve).
#include "hostsim/serve/Serve.h"

#include <pthread.h>
#include <signal.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "hostsim/report/JsonReport.h"
#include "hostsim/report/ModeBarIcons.h"
#include "hostsim/serve/ServePage.h"
#include "hostsim/serve/ServeWorker.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

constexpr const char* kLoopback = "127.0.0.1";
constexpr uint64_t kMaxBody = 1024; // a request carries one session line
constexpr uint32_t kMaxHead = 8192; // the request line and every header together
constexpr size_t kMaxConnections = 256;
constexpr auto kRequestTime = std::chrono::seconds(5); // for a request to arrive whole
constexpr auto kWriteTime = std::chrono::seconds(5);
constexpr double kRequestsPerSecond = 200; // a page sends at most one move a frame
constexpr double kBurst = 400;

// A token bucket over all requests: a page that floods the server gets 429.
class RateLimit {
public:
  bool Take() {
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
  double fTokens = kBurst;
  std::chrono::steady_clock::time_point fLast = std::chrono::steady_clock::now();
};

Response MakeResponse(unsigned status, const std::string& type, std::string body) {
  Response response(static_cast<http::status>(status), 11);
  response.set(http::field::content_type, type);
  response.set(http::field::cache_control, "no-store");
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Content-Security-Policy",
               "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
  response.body() = std::move(body);
  return response;
}

Response Error(unsigned status, const std::string& text) {
  return MakeResponse(status, "application/json", JsonText({{"error", text}}));
}

Response FromWorker(const ServeReply& reply) {
  return MakeResponse(static_cast<unsigned>(reply.status), reply.contentType, reply.body);
}

class Server;

// One connection: its requests are read one at a time, each within
// kRequestTime, and answered in order (pipelined ones too).
class Connection : public std::enable_shared_from_this<Connection> {
public:
  Connection(tcp::socket socket, Server& server);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void ReadRequest();
  // Sends the response to the request read last; keepAlive false closes the
  // connection after it.
  void Write(Response response, bool keepAlive);

private:
  void Answer(beast::error_code error);
  void Close();

  beast::tcp_stream fStream;
  Server& fServer;
  beast::flat_buffer fBuffer{kMaxHead + kMaxBody};
  std::optional<http::request_parser<http::string_body>> fParser;
  Response fResponse;
};

class Server {
public:
  Server(PluginMainProc main, const std::string& pluginPath, std::vector<Command> drawing)
      : fWorker(std::make_unique<ServeWorker>(main, pluginPath, std::move(drawing))) {}
  ~Server() {
    // The worker's replies still to come are posted to the io context, which
    // goes after it (with the connections waiting on them).
    fWorker.reset();
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the loopback port exclusively: the address may be reused past
  // TIME_WAIT, but not shared with a socket that listens there (no
  // SO_REUSEPORT). The port bound, or 0.
  int Bind(int port) {
    const tcp::endpoint endpoint(asio::ip::make_address(kLoopback),
                                 static_cast<unsigned short>(port));
    beast::error_code error;
    fAcceptor.open(endpoint.protocol(), error);
    if (!error) {
      fAcceptor.set_option(tcp::acceptor::reuse_address(true), error);
    }
    if (!error) {
      fAcceptor.bind(endpoint, error);
    }
    if (!error) {
      fAcceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
      return 0;
    }
    fPort = fAcceptor.local_endpoint().port();
    return fPort;
  }

  // Serves until Stop.
  void Run() {
    Accept();
    fIo.run();
  }
  void Stop() { fIo.stop(); }

  // Answers a request that arrived whole, now or when the plug-in's thread
  // replies.
  void Answer(const Request& request, const std::shared_ptr<Connection>& connection);

  // Connections open now; over kMaxConnections a new one is answered 503.
  size_t connections = 0;

private:
  void Accept() {
    fAcceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
      if (!error) {
        auto connection = std::make_shared<Connection>(std::move(socket), *this);
        if (connections > kMaxConnections) {
          connection->Write(Error(503, "too many connections"), false);
        } else {
          connection->ReadRequest();
        }
      }
      if (fAcceptor.is_open()) {
        Accept();
      }
    });
  }

  // The page's own requests: it names this server's host; a request that
  // changes anything comes from the page's origin. The error, or nothing.
  std::optional<Response> Refusal(const Request& request, const std::string& path);
  std::optional<Response> Route(const Request& request, const std::string& path,
                                const std::shared_ptr<Connection>& connection);
  void Play(ServeRequest job, const std::shared_ptr<Connection>& connection, bool keepAlive);

  std::unique_ptr<ServeWorker> fWorker;
  RateLimit fRate;
  int fOwner = 0; // the page that drives the tool
  int fLastPage = 0;
  int fPort = 0;
  asio::io_context fIo{1};
  tcp::acceptor fAcceptor{fIo};
};

Connection::Connection(tcp::socket socket, Server& server)
    : fStream(std::move(socket)), fServer(server) {
  ++fServer.connections;
}

Connection::~Connection() {
  --fServer.connections;
}

void Connection::ReadRequest() {
  fParser.emplace();
  fParser->header_limit(kMaxHead);
  fParser->body_limit(kMaxBody);
  fStream.expires_after(kRequestTime);
  http::async_read(
      fStream, fBuffer, *fParser,
      [self = shared_from_this()](beast::error_code error, size_t) { self->Answer(error); });
}

void Connection::Answer(beast::error_code error) {
  const bool malformed = error.category() == make_error_code(http::error::bad_target).category() &&
                         error != http::error::end_of_stream &&
                         error != http::error::partial_message;
  if (!error) {
    fStream.expires_never();
    fServer.Answer(fParser->get(), shared_from_this());
  } else if (error == http::error::body_limit) {
    Write(Error(413, "a request body is at most " + std::to_string(kMaxBody) + " bytes"), false);
  } else if (error == http::error::header_limit || error == http::error::buffer_overflow) {
    Write(Error(431, "a request's head is at most " + std::to_string(kMaxHead) + " bytes"), false);
  } else if (malformed) {
    Write(Error(400, "the request cannot be read: " + error.message()), false);
  } else {
    Close(); // gone, too slow, or the socket failed
  }
}

void Connection::Write(Response response, bool keepAlive) {
  fResponse = std::move(response);
  fResponse.keep_alive(keepAlive);
  fResponse.prepare_payload();
  fStream.expires_after(kWriteTime);
  http::async_write(fStream, fResponse,
                    [self = shared_from_this(), keepAlive](beast::error_code error, size_t) {
                      if (error || !keepAlive) {
                        self->Close();
                      } else {
                        self->ReadRequest();
                      }
                    });
}

void Connection::Close() {
  beast::error_code ignored;
  fStream.socket().shutdown(tcp::socket::shutdown_both, ignored);
  fStream.close();
}

std::optional<Response> Server::Refusal(const Request& request, const std::string& path) {
  // Only pages of this server: a page of another site that points the
  // browser here through a name of its own names another host.
  const std::string suffix = ":" + std::to_string(fPort);
  const std::string host(request[http::field::host]);
  if (host != kLoopback + suffix && host != "localhost" + suffix) {
    return Error(403, "this server answers " + std::string(kLoopback) + suffix + " only");
  }
  if (!fRate.Take()) {
    return Error(429, "too many requests");
  }
  if (request.method() != http::verb::get && request.method() != http::verb::post) {
    Response refused = Error(405, "only GET and POST are answered");
    refused.set(http::field::allow, "GET, POST");
    return refused;
  }
  // A page of another site may still send requests here (with 127.0.0.1
  // as the host); the browser names its origin.
  if (request.method() == http::verb::post) {
    const auto origin = request.find(http::field::origin);
    const auto site = request.find("Sec-Fetch-Site");
    if ((origin != request.end() && origin->value() != "http://" + host) ||
        (site != request.end() && site->value() != "same-origin")) {
      return Error(403, "only this server's own page may change anything");
    }
  }
  if (path.rfind("/api/", 0) == 0 && path != "/api/claim" &&
      request["X-Hostsim-Page"] != std::to_string(fOwner)) {
    return Error(409, "another page took over the tool");
  }
  return std::nullopt;
}

void Server::Answer(const Request& request, const std::shared_ptr<Connection>& connection) {
  const std::string target(request.target());
  const std::string path = target.substr(0, target.find('?'));
  std::optional<Response> response = Refusal(request, path);
  if (!response) {
    response = Route(request, path, connection);
  }
  if (response) {
    connection->Write(std::move(*response), request.keep_alive());
  }
}

void Server::Play(ServeRequest job, const std::shared_ptr<Connection>& connection, bool keepAlive) {
  // The reply comes on the plug-in's thread; it is written on this one.
  fWorker->Post(std::move(job), [this, connection, keepAlive](const ServeReply& reply) {
    asio::post(fIo, [connection, keepAlive, response = FromWorker(reply)]() mutable {
      connection->Write(std::move(response), keepAlive);
    });
  });
}

// The answer, or nothing when the plug-in's thread will give it.
std::optional<Response> Server::Route(const Request& request, const std::string& path,
                                      const std::shared_ptr<Connection>& connection) {
  static const std::regex kCursor(R"(/api/cursor/(\d{1,5}))");
  const bool post = request.method() == http::verb::post;
  const auto wrongMethod = [](const char* allowed) {
    Response refused = Error(405, std::string("this path takes ") + allowed + " only");
    refused.set(http::field::allow, allowed);
    return refused;
  };
  const auto expects = [&](bool wantPost) {
    return post == wantPost ? std::nullopt
                            : std::optional<Response>(wrongMethod(wantPost ? "POST" : "GET"));
  };
  const bool keepAlive = request.keep_alive();
  std::smatch match;
  if (path == "/api/claim") {
    if (auto refused = expects(true)) {
      return refused;
    }
    // A page that opens takes the tool over, also while a dialog runs: the
    // page that opened it may be gone (docs/decisions.md).
    fOwner = ++fLastPage;
    return MakeResponse(200, "application/json", JsonText({{"page", fOwner}}));
  }
  if (path == "/api/do") {
    if (auto refused = expects(true)) {
      return refused;
    }
    // {"line": "one session line"}
    const Json body = Json::parse(request.body(), nullptr, false);
    if (!body.is_object() || !body.contains("line") || !body["line"].is_string()) {
      return Error(400, "the body must be {\"line\": \"one session line\"}");
    }
    Play({ServeRequest::Kind::kPlay, body["line"].get<std::string>()}, connection, keepAlive);
    return std::nullopt;
  }
  if (auto refused = expects(false)) {
    const bool known = path == "/api/state" || path == "/api/session" || path == "/api/icons" ||
                       std::regex_match(path, kCursor) ||
                       FindServedFile(path == "/" ? "/index.html" : path) != nullptr;
    return known ? refused : Error(404, "no such page");
  }
  if (path == "/api/state") {
    Play({ServeRequest::Kind::kState, ""}, connection, keepAlive);
    return std::nullopt;
  }
  if (path == "/api/session") {
    fWorker->Post(
        {ServeRequest::Kind::kSession, ""}, [this, connection, keepAlive](const ServeReply& reply) {
          Response response = FromWorker(reply);
          response.set(http::field::content_disposition, "attachment; filename=\"page.hostsim\"");
          asio::post(fIo, [connection, keepAlive, r = std::move(response)]() mutable {
            connection->Write(std::move(r), keepAlive);
          });
        });
    return std::nullopt;
  }
  if (path == "/api/icons") {
    return MakeResponse(200, "application/json", JsonText(ModeBarIconsJson()));
  }
  if (std::regex_match(path, match, kCursor)) {
    Play({ServeRequest::Kind::kCursor, match[1]}, connection, keepAlive);
    return std::nullopt;
  }
  const ServedFile* file = FindServedFile(path == "/" ? "/index.html" : path);
  if (file == nullptr) {
    return Error(404, "no such page");
  }
  return MakeResponse(200, file->type, std::string(file->bytes));
}

} // namespace

bool ServeTool(PluginMainProc main, const std::string& pluginPath, int port,
               std::vector<Command> drawing) {
  // SIGINT and SIGTERM stop the server; they are taken by one thread only,
  // so every thread made from here on blocks them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  Server server(main, pluginPath, std::move(drawing));
  const int bound = server.Bind(port);
  if (bound == 0) {
    std::fprintf(stderr, "hostsim: cannot listen on %s port %d\n", kLoopback, port);
    return false;
  }
  std::printf("hostsim serve: http://%s:%d/\n", kLoopback, bound);
  std::fflush(stdout);

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  server.Run();
  stopper.join();
  return true;
}
