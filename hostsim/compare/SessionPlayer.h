// hostsim/compare/SessionPlayer.h
//
// Sessions played against one plug-in in a process of its target's hostsim
// (hostsim/compare/PluginTarget.h), for hostsim compare. The parent runs
// `PLAYER compare PLUGIN --child LIST --timeout SECONDS`; the child plays
// each session named in the list file (one path a line) in turn, each in a
// new Host with the plug-in loaded anew, and writes lines for the parent:
// kPlayerMark, then "session N" (from 0, in the list), "event JSON" for each
// event as `hostsim run --json` writes it with its count of host calls as
// "hostCalls", "breach TEXT" when the plug-in broke the host contract,
// "unreadable TEXT" for a session file it cannot read, "end", or
// "unloadable TEXT" when the plug-in cannot be loaded. A session that
// outlives the limit ends the child with kHungStatus. A child that crashes,
// hangs or ends early ends the session it was in, and the parent starts
// another for the sessions after it; a child plays 250 sessions at most.
//
//   const std::vector<PlayedSession> runs = PlaySessions(
//       player, "build/linux/bin/Tapeline.so", {"examples/unit-square.hostsim"}, 60, "/tmp/w");
//   runs[0].end;                 // PlayEnd::kFinished
//   runs[0].events[1]["command"];   // "activate"
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hostsim/compare/PluginTarget.h"
#include "hostsim/report/JsonReport.h"
#include "hostsim/session/Session.h"

// How the play of a session ended.
enum class PlayEnd {
  kFinished,   // every event was sent
  kBreached,   // the plug-in broke the host contract; why: the host's report
  kCrashed,    // why: the signal or the exception
  kHung,       // it outlived the time limit
  kEndedEarly, // the process ended in the middle; why: its exit status
  kNotLoaded,  // the plug-in could not be loaded or its hostsim not started; why: the reason
  kUnreadable, // the session file could not be read; why: what is wrong with it
};

struct PlayedSession {
  std::vector<Json> events;
  PlayEnd end = PlayEnd::kNotLoaded;
  std::string why; // what ended it, but for kFinished
};

// The session in the file, or none with *error: "cannot read FILE", or its
// first mistake as FILE:LINE:COLUMN: message.
std::optional<Session> ReadSessionFile(const std::string& path, std::string* error);

// Plays the session files against the plug-in in the player's processes,
// each session within timeoutSeconds; the list of sessions for the
// processes is written to workDirectory, and removed at the end.
std::vector<PlayedSession> PlaySessions(const Player& player, const std::string& plugin,
                                        const std::vector<std::string>& files, int timeoutSeconds,
                                        const std::string& workDirectory);

// The child's side: plays the sessions of the list file and writes the
// lines for the parent; false when the plug-in cannot be loaded.
bool PlayForParent(const std::string& plugin, const std::string& list, int timeoutSeconds);

// The beginning of each line a child writes for its parent.
inline constexpr const char* kPlayerMark = "@@hostsim-compare ";

// The exit status of a child whose session outlived the limit.
inline constexpr int kHungStatus = 124;
