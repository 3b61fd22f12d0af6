// hostsim/compare/SessionPlayer.cpp: sessions played in a child process.
#include "hostsim/compare/SessionPlayer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "hostsim/model/Host.h"
#include "hostsim/model/PluginLoader.h"
#include "hostsim/session/SessionRunner.h"
#include "hostsim/validate/ChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the host's report of a breach says (SessionRunner's diagnostics).
constexpr const char* kBreachReport = "broke the host contract";

// Time for a child to start and load the plug-in, besides its sessions.
constexpr int64_t kStartSeconds = 60;

// The sessions one child plays at most. Each load of a Windows DLL with a
// static runtime keeps something that its unloading does not give back:
// under wine the 1085th load in one process fails (docs/decisions.md).
constexpr size_t kSessionsPerChild = 250;

void Tell(const std::string& line) {
  const std::string text = kPlayerMark + line + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// Ends the process with kHungStatus when a session outlives the limit: a
// plug-in that hangs must not hang the comparison. The deadline counts from
// each Restart.
class Watchdog {
public:
  explicit Watchdog(int seconds) : fLimit(seconds), fThread([this] { Watch(); }) {}
  ~Watchdog() {
    {
      const std::lock_guard<std::mutex> lock(fMutex);
      fStopped = true;
    }
    fWake.notify_one();
    fThread.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void Restart() {
    const std::lock_guard<std::mutex> lock(fMutex);
    fDeadline = Clock::now() + fLimit;
  }

private:
  void Watch() {
    std::unique_lock<std::mutex> lock(fMutex);
    while (!fStopped) {
      fWake.wait_until(lock, fDeadline);
      if (!fStopped && Clock::now() >= fDeadline) {
        std::_Exit(kHungStatus);
      }
    }
  }

  const std::chrono::seconds fLimit;
  std::mutex fMutex;
  std::condition_variable fWake;
  Clock::time_point fDeadline = Clock::now() + fLimit;
  bool fStopped = false;
  std::thread fThread; // last: it starts once the rest is made
};

// Plays one session against a plug-in loaded for it alone.
void PlayOne(const LoadedPlugin& plugin, const Session& session) {
  Host host;
  SessionRunner runner(host, plugin.Main(), {});
  uint64_t calls = 0;
  runner.onEvent = [&](const EventRecord& event) {
    Json json = EventJson(event);
    json["hostCalls"] = host.ServedCalls() - calls;
    calls = host.ServedCalls();
    Tell("event " + JsonText(json));
  };
  std::string breach;
  runner.onDiagnostic = [&](const std::string& diagnostic) {
    if (breach.empty() && diagnostic.find(kBreachReport) != std::string::npos) {
      breach = diagnostic;
    }
  };
  if (runner.Run(session).breached) {
    Tell("breach " + (breach.empty() ? std::string("the plug-in ") + kBreachReport : breach));
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

int ChildLimit(int timeoutSeconds, size_t sessions) {
  const int64_t limit =
      kStartSeconds + static_cast<int64_t>(timeoutSeconds) * static_cast<int64_t>(sessions);
  return limit > INT_MAX ? INT_MAX : static_cast<int>(limit);
}

// The list of sessions for a child, removed when done with.
struct ListFile {
  std::filesystem::path path;
  ~ListFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

// What a child told, its lines read into the plays of its sessions (those
// from first on): the session it was in last and whether that ended, or
// why the plug-in could not be loaded.
struct ChildReport {
  std::optional<size_t> current;
  bool ended = false;
  std::optional<std::string> unloadable;
};

ChildReport ReadChildReport(const std::string& output, size_t first,
                            std::vector<PlayedSession>* plays) {
  ChildReport report;
  for (const std::string& line : Lines(output)) {
    const size_t mark = line.find(kPlayerMark);
    if (mark == std::string::npos) {
      continue;
    }
    const std::string told = line.substr(mark + std::char_traits<char>::length(kPlayerMark));
    const size_t space = told.find(' ');
    const std::string word = told.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : told.substr(space + 1);
    if (word == "unloadable") {
      report.unloadable = rest;
      return report;
    }
    if (word == "session") {
      report.current = first + std::strtoull(rest.c_str(), nullptr, 10);
      report.ended = false;
      continue;
    }
    if (!report.current || *report.current >= plays->size()) {
      continue;
    }
    PlayedSession& play = (*plays)[*report.current];
    if (word == "event") {
      Json event = Json::parse(rest, nullptr, false);
      if (!event.is_discarded()) {
        play.events.push_back(std::move(event));
      }
    } else if (word == "breach" || word == "unreadable") {
      play.end = word == "breach" ? PlayEnd::kBreached : PlayEnd::kUnreadable;
      play.why = rest;
    } else if (word == "end") {
      report.ended = true;
      if (play.why.empty()) {
        play.end = PlayEnd::kFinished;
      }
    }
  }
  return report;
}

// Why a child that did not play all its sessions ended.
void EndedBy(const ChildOutcome& child, int timeoutSeconds, PlayedSession* run) {
  if (child.end == ChildEnd::kCrashed) {
    run->end = PlayEnd::kCrashed;
    run->why = "the plug-in crashed: " + CrashText(child.code);
  } else if (child.end == ChildEnd::kTimedOut ||
             (child.end == ChildEnd::kExited && child.code == kHungStatus)) {
    run->end = PlayEnd::kHung;
    run->why = "the session did not end within " + std::to_string(timeoutSeconds) + " s (a hang?)";
  } else {
    run->end = PlayEnd::kEndedEarly;
    run->why = "the process ended with exit status " + std::to_string(child.code) +
               " in the middle of the session";
  }
}

} // namespace

std::optional<Session> ReadSessionFile(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  if (!file || !(text << file.rdbuf())) {
    *error = "cannot read " + path;
    return std::nullopt;
  }
  ParseError mistake;
  auto session = ParseSession(text.str(), &mistake);
  if (!session) {
    *error = FormatParseError(path, mistake);
  }
  return session;
}

std::vector<PlayedSession> PlaySessions(const Player& player, const std::string& plugin,
                                        const std::vector<std::string>& files, int timeoutSeconds,
                                        const std::string& workDirectory) {
  std::vector<PlayedSession> plays(files.size());
  const ListFile listFile{std::filesystem::path(workDirectory) / "sessions.txt"};
  const std::string list = listFile.path.string();
  size_t next = 0;
  while (next < files.size()) {
    const size_t end = std::min(files.size(), next + kSessionsPerChild);
    {
      std::ofstream out(list, std::ios::binary);
      for (size_t i = next; i < end; ++i) {
        out << files[i] << "\n";
      }
    }
    std::vector<std::string> command = player.command;
    command.insert(command.end(), {"compare", plugin, "--child", list, "--timeout",
                                   std::to_string(timeoutSeconds)});
    const ChildOutcome child = RunChild(command, ChildLimit(timeoutSeconds, end - next));
    const ChildReport report = ReadChildReport(child.output, next, &plays);
    std::optional<std::string> notLoaded = report.unloadable;
    if (!notLoaded && !report.current) {
      // Nothing was played: the child did not start, or stopped at once.
      std::string why = child.end == ChildEnd::kNotStarted
                            ? child.output
                            : "hostsim ended before the first session: " + child.output;
      while (!why.empty() && std::isspace(static_cast<unsigned char>(why.back()))) {
        why.pop_back();
      }
      notLoaded = why;
    }
    if (notLoaded) {
      for (size_t i = next; i < files.size(); ++i) {
        plays[i] = {{}, PlayEnd::kNotLoaded, *notLoaded};
      }
      return plays;
    }
    if (!report.ended) {
      EndedBy(child, timeoutSeconds, &plays[*report.current]);
    }
    next = *report.current + 1;
  }
  return plays;
}

bool PlayForParent(const std::string& plugin, const std::string& list, int timeoutSeconds) {
  std::ifstream in(list, std::ios::binary);
  std::vector<std::string> files;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) {
      files.push_back(line);
    }
  }
  Watchdog watchdog(timeoutSeconds);
  for (size_t i = 0; i < files.size(); ++i) {
    watchdog.Restart();
    Tell("session " + std::to_string(i));
    std::string error;
    const auto session = ReadSessionFile(files[i], &error);
    if (!session) {
      Tell("unreadable " + error);
    } else {
      const auto loaded = LoadedPlugin::Load(plugin, &error);
      if (!loaded) {
        Tell("unloadable " + error);
        return false;
      }
      PlayOne(*loaded, *session);
    }
    Tell("end");
  }
  return true;
}
