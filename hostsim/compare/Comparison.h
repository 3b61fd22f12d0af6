// hostsim/compare/Comparison.h
//
// What hostsim compare does: the session files and the random sessions of a
// seed (hostsim/compare/RandomSession.h) played against plug-ins A and B,
// each by its own player in processes of its own
// (hostsim/compare/SessionPlayer.h), and each session's two plays compared
// (hostsim/compare/SessionDifference.h). The random sessions are written to
// a work directory; at the end those that agreed are removed, and those
// that differed or broke stay, to be replayed.
//
//   std::string error;
//   ComparisonSettings settings{"old/Tapeline.so", "new/Tapeline.so", player, player,
//                               {"examples/demo.hostsim"}, 300, 1, 0, 60,
//                               *NewWorkDirectory(1, &error)};
//   const auto sessions = CompareSessions(settings, &error);   // none: error says why
//   (*sessions)[0].name;          // "examples/demo.hostsim"
//   (*sessions)[0].Verdict();     // SessionVerdict::kSame
//   (*sessions)[1].name;          // "random 1"
//   (*sessions)[1].file;          // "/tmp/hostsim-compare-1-1/random-1.hostsim"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostsim/compare/PluginTarget.h"
#include "hostsim/compare/SessionDifference.h"
#include "hostsim/compare/SessionPlayer.h"

struct ComparisonSettings {
  std::string a; // the plug-ins
  std::string b;
  Player playerA;
  Player playerB;
  std::vector<std::string> files; // the session files
  int random = 0;                 // how many random sessions
  uint64_t seed = 0;              // they are drawn from
  uint64_t ulps = 0;              // numbers this many steps apart are equal
  int timeout = 60;               // the seconds each play of a session may take
  std::string workDirectory;      // for the random sessions (NewWorkDirectory)
};

enum class SessionVerdict {
  kSame,      // every event the same
  kDifferent, // an event differs
  kBroken,    // a play did not finish: its plug-in broke the host contract, crashed or hung
};

// "same", "different", "broken".
const char* VerdictName(SessionVerdict verdict);

struct ComparedSession {
  std::string name; // the file as given, or "random N"
  std::string file; // the file played
  bool random = false;
  PlayedSession a;
  PlayedSession b;
  std::optional<SessionDifference> difference;

  SessionVerdict Verdict() const;
};

// A new folder in the system's temporary folder, for a comparison with
// random sessions of the seed; none, with *error saying why.
std::optional<std::string> NewWorkDirectory(uint64_t seed, std::string* error);

// Every session compared, the session files first; none, with *error
// saying why, when a plug-in cannot be played at all. The work directory
// is removed at the end when nothing is left in it.
std::optional<std::vector<ComparedSession>> CompareSessions(const ComparisonSettings& settings,
                                                            std::string* error);
