// hostsim/compare/Comparison.cpp: sessions played on two plug-ins and compared.
#include "hostsim/compare/Comparison.h"

#include <filesystem>
#include <fstream>

#include "hostsim/compare/RandomSession.h"

namespace {

namespace fs = std::filesystem;

// The reason when the plug-in could not be played at all.
std::optional<std::string> NotLoaded(const std::vector<PlayedSession>& plays) {
  // Every play is scanned, not just the first: PlaySessions starts a new child after a broken or
  // full batch, so an earlier session can have played before a later child failed to load the
  // plug-in.
  for (const PlayedSession& play : plays) {
    if (play.end == PlayEnd::kNotLoaded) {
      return play.why;
    }
  }
  return std::nullopt;
}

} // namespace

std::optional<std::string> NewWorkDirectory(uint64_t seed, std::string* error) {
  std::error_code failed;
  const fs::path temporary = fs::temp_directory_path(failed);
  // An error from temp_directory_path skips the loop at once. A name already taken is no error:
  // create_directory then returns false with failed clear and the next number is tried, up to
  // 9999.
  for (int n = 1; !failed && n < 10000; ++n) {
    const fs::path directory =
        temporary / ("hostsim-compare-" + std::to_string(seed) + "-" + std::to_string(n));
    // True only for a folder made by this very call, so two comparisons of one seed do not share a
    // folder.
    if (fs::create_directory(directory, failed)) {
      return directory.string();
    }
  }
  *error = "cannot make a folder for the sessions in " + temporary.string() +
           (failed ? ": " + failed.message() : "");
  return std::nullopt;
}

const char* VerdictName(SessionVerdict verdict) {
  switch (verdict) {
  case SessionVerdict::kSame:
    return "same";
  case SessionVerdict::kDifferent:
    return "different";
  case SessionVerdict::kBroken:
    break;
  }
  return "broken";
}

SessionVerdict ComparedSession::Verdict() const {
  // A play that did not finish outranks any difference, since its events may stop short for that
  // reason alone.
  if (a.end != PlayEnd::kFinished || b.end != PlayEnd::kFinished) {
    return SessionVerdict::kBroken;
  }
  return difference ? SessionVerdict::kDifferent : SessionVerdict::kSame;
}

std::optional<std::vector<ComparedSession>> CompareSessions(const ComparisonSettings& settings,
                                                            std::string* error) {
  const fs::path work = settings.workDirectory;
  std::vector<ComparedSession> sessions(settings.files.size() +
                                        static_cast<size_t>(settings.random));
  for (size_t i = 0; i < settings.files.size(); ++i) {
    sessions[i].name = sessions[i].file = settings.files[i];
  }
  for (int n = 1; n <= settings.random; ++n) {
    // The random sessions follow the given files: with two files, random 1 is sessions[2].
    ComparedSession& session = sessions[settings.files.size() + static_cast<size_t>(n) - 1];
    const fs::path file = work / ("random-" + std::to_string(n) + ".hostsim");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a child process reads it.
    std::ofstream(file, std::ios::binary) << RandomSession(settings.seed, n);
    session.name = "random " + std::to_string(n);
    session.file = file.string();
    session.random = true;
  }
  std::vector<std::string> files;
  files.reserve(sessions.size());
  // Same order as sessions, so index i means one session in files, a and b alike.
  for (const ComparedSession& session : sessions) {
    files.push_back(session.file);
  }
  std::vector<PlayedSession> a =
      PlaySessions(settings.playerA, settings.a, files, settings.timeout, work.string());
  std::optional<std::string> notLoaded = NotLoaded(a);
  std::vector<PlayedSession> b;
  if (!notLoaded) {
    // B starts only after A is done: both calls write their list to the same sessions.txt in the
    // work folder.
    b = PlaySessions(settings.playerB, settings.b, files, settings.timeout, work.string());
    notLoaded = NotLoaded(b);
  }
  // Skipped when a plug-in did not load, as b may then be empty and b[i] out of range.
  for (size_t i = 0; i < sessions.size() && !notLoaded; ++i) {
    ComparedSession& session = sessions[i];
    session.a = std::move(a[i]);
    session.b = std::move(b[i]);
    session.difference = FirstSessionDifference(session.a, session.b, settings.ulps);
  }
  // What is left: the random sessions that did not agree, to be replayed.
  std::error_code ignored;
  for (const ComparedSession& session : sessions) {
    // notLoaded is tested first because the plays were then not moved into the sessions, and
    // Verdict would judge empty ones.
    if (session.random && (notLoaded || session.Verdict() == SessionVerdict::kSame)) {
      fs::remove(session.file, ignored);
    }
  }
  fs::remove(work, ignored); // only when empty
  if (notLoaded) {
    *error = *notLoaded;
    return std::nullopt;
  }
  return sessions;
}
