// hostsim/cli/CompareCommand.cpp: `hostsim compare A B [SESSION...]`, the
// same sessions on two builds of a plug-in and the first difference shown.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostsim/cli/Commands.h"
#include "hostsim/cli/ShellQuoted.h"
#include "hostsim/compare/Comparison.h"
#include "hostsim/validate/ChildProcess.h"

namespace {

// Far beyond what a session takes (milliseconds; a second or so with the
// sanitizers or under wine): only a hang reaches it.
constexpr int kDefaultTimeout = 60;
// A tolerance beyond any that rounding needs (2e-7 of the value).
constexpr int64_t kMostUlps = 1000000000;

// Bound field by field to the command line in AddCompareCommand, then read by Compare once the
// line is parsed. The initial values here are what a run gets for each option left out.
struct CompareOptions {
  std::string a;
  std::string b;
  std::vector<std::string> sessions;
  int random = 0;
  uint64_t seed = 0;
  bool seedGiven = false; // else the seed comes from the clock
  int64_t ulps = 0;
  bool json = false;
  bool onlyDifferent = false;
  int timeout = kDefaultTimeout;
  std::string child; // a child's list of sessions to play against A
};

// Writes by length, so a percent sign in a path or message is plain text, not a format. The flush
// puts each report out as soon as it is made, even when stdout is a pipe.
void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// The division drops the three fastest digits and the remainder keeps the next six: 1234567890123
// ticks become 1234567890, then 567890.
uint64_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  // Short enough to type: 0 to 999999.
  return static_cast<uint64_t>(ticks) / 1000 % 1000000;
}

// Only exactly 1 takes the singular: "1 event", but "0 events" and "2 events".
std::string Counted(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The command that plays the session on one plug-in as `hostsim run` does.
std::string Replay(const Player& player, const std::string& file, const std::string& plugin) {
  // The command is for the user to type, so hostsim's own player appears under its bare name; any
  // other player contributes the words of its own command first.
  std::vector<std::string> words =
      player.own ? std::vector<std::string>{"hostsim"} : player.command;
  words.insert(words.end(), {"run", file, "--plugin", plugin, "--json"});
  std::string command;
  for (const std::string& word : words) {
    // Each word is quoted before joining, so the separating spaces stay outside the quotes.
    command += (command.empty() ? "" : " ") + ShellQuoted(word);
  }
  return command;
}

// What ended a play that did not finish.
std::optional<std::string> Fault(const PlayedSession& play) {
  // The reason is read only for an unfinished play; a finished one gives no value, which both
  // reports take as "no fault".
  return play.end == PlayEnd::kFinished ? std::nullopt : std::optional<std::string>(play.why);
}

// A difference is either a field that differs within an event or an event that one side lacks.
// Without a field, onlyInA alone decides which side is named.
std::string Where(const SessionDifference& difference) {
  if (difference.field) {
    return difference.field->field;
  }
  return difference.onlyInA ? "not in B" : "not in A";
}

// What a session's report needs besides the session.
struct ReportContext {
  // Both members are references, so a context must not outlive the settings and options in Compare
  // that it points to.
  const ComparisonSettings& settings;
  const CompareOptions& options;
};

// Writes one object for each session, with the same keys whatever the verdict; what does not apply
// is null, so a reader need not test for missing keys.
void ReportJson(const ComparedSession& session, const ReportContext& context) {
  const auto optional = [](const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
  };
  // Stays null when no difference was found, which is also how a session looks when a play stopped
  // without one; "faults" then tells why.
  Json difference = nullptr;
  if (session.difference) {
    const SessionDifference& d = *session.difference;
    const Json& sent = d.sent;
    const auto value = [](const std::optional<Json>& v) { return v ? *v : Json(nullptr); };
    // With a differing field, "a" and "b" hold its two values. With an event on one side only,
    // that side holds the whole event and the other is null: onlyInA gives a = sent, b = null.
    // Keys the event itself lacks, such as "line", come out as null too.
    difference = {{"event", d.event},
                  {"line", sent.value("line", Json(nullptr))},
                  {"command", sent.value("command", Json(nullptr))},
                  {"action", sent.value("action", Json(nullptr))},
                  {"name", sent.value("name", Json(nullptr))},
                  {"field", d.field ? Json(d.field->field) : Json(nullptr)},
                  {"a", d.field ? value(d.field->a) : (d.onlyInA ? sent : Json(nullptr))},
                  {"b", d.field ? value(d.field->b) : (d.onlyInA ? Json(nullptr) : sent)},
                  {"ulps", d.field && d.field->ulps ? Json(*d.field->ulps) : Json(nullptr)}};
  }
  Print(
      JsonText({{"session", session.name},
                {"file", session.file},
                {"random", session.random},
                {"status", VerdictName(session.Verdict())},
                {"events", {{"a", session.a.events.size()}, {"b", session.b.events.size()}}},
                {"difference", difference},
                {"faults", {{"a", optional(Fault(session.a))}, {"b", optional(Fault(session.b))}}},
                {"replay",
                 {{"a", Replay(context.settings.playerA, session.file, context.settings.a)},
                  {"b", Replay(context.settings.playerB, session.file, context.settings.b)}}}}) +
      "\n");
}

void ReportText(const ComparedSession& session, const ReportContext& context) {
  const SessionVerdict verdict = session.Verdict();
  // A random session can be made again only from its seed, so the seed goes with its name.
  const std::string name =
      session.random ? session.name + " (seed " + std::to_string(context.settings.seed) + ")"
                     : session.name;
  // Everything after this block may assume a session that is different or broken.
  if (verdict == SessionVerdict::kSame) {
    if (!context.options.onlyDifferent) {
      Print("SAME " + name + ": " + Counted(session.a.events.size(), "event", "events") + "\n");
    }
    return;
  }
  const std::optional<std::string> faultA = Fault(session.a);
  const std::optional<std::string> faultB = Fault(session.b);
  std::string text = verdict == SessionVerdict::kBroken ? "BROKEN " : "DIFFERENT ";
  text += name + ": ";
  // The headline prefers the place of the first difference, even for a broken session. Without one
  // it says who stopped, and the last choice, "B stopped", is taken whenever A has no fault.
  if (session.difference) {
    text += "event " + std::to_string(session.difference->event) + ", " +
            Where(*session.difference) + "\n";
  } else {
    text += faultA && faultB ? "A and B stopped\n" : (faultA ? "A stopped\n" : "B stopped\n");
  }
  if (const auto& d = session.difference) {
    text += "  event " + std::to_string(d->event) + ": " + EventText(d->sent) + "\n";
    // No field means the event exists on one side only, so the side named here is the one that
    // lacks it: onlyInA names B.
    if (d->field) {
      text += "  " + d->field->field + ": A " + ValueText(d->field->a) + ", B " +
              ValueText(d->field->b);
      // The distance is optional; a difference without one shows just the two values.
      if (d->field->ulps) {
        text += " (" + Counted(*d->field->ulps, "ulp", "ulps") + " apart)";
      }
      text += "\n";
    } else {
      text += std::string("  ") + (d->onlyInA ? "B" : "A") + " has no such event\n";
    }
  }
  // Faults get their own lines even after a reported difference, since a play can differ first and
  // stop later.
  if (faultA) {
    text += "  A: " + *faultA + "\n";
  }
  if (faultB) {
    text += "  B: " + *faultB + "\n";
  }
  text +=
      "  replay A: " + Replay(context.settings.playerA, session.file, context.settings.a) + "\n";
  text +=
      "  replay B: " + Replay(context.settings.playerB, session.file, context.settings.b) + "\n";
  Print(text);
}

// Two files, three random sessions, seed 7 and no tolerance give "2 session files, 3 random
// sessions (seed 7); numbers the same double". The random part, seed included, is left out when no
// random sessions were asked for.
std::string Heading(const ComparisonSettings& settings) {
  std::string text = "hostsim compare " + settings.a + " " + settings.b + ": " +
                     Counted(settings.files.size(), "session file", "session files");
  if (settings.random > 0) {
    text += ", " +
            Counted(static_cast<size_t>(settings.random), "random session", "random sessions") +
            " (seed " + std::to_string(settings.seed) + ")";
  }
  return text + "; numbers " +
         (settings.ulps == 0 ? std::string("the same double")
                             : "within " + Counted(settings.ulps, "ulp", "ulps")) +
         "\n";
}

// Checks everything that can be refused cheaply before the sessions are played, then reports each
// session and turns the tallies into the exit status.
ExitStatus Compare(const CompareOptions& options) {
  // Must come before the checks below: a child plays its list against A alone and needs neither B
  // nor SESSION files. It returns here without printing a report.
  if (!options.child.empty()) {
    LeaveCrashesToTheParent();
    return PlayForParent(options.a, options.child, options.timeout) ? ExitStatus::kOk
                                                                    : ExitStatus::kPluginFault;
  }
  if (options.b.empty()) {
    std::fputs("hostsim: compare needs two plug-ins, A and B\n", stderr);
    return ExitStatus::kUsage;
  }
  if (options.sessions.empty() && options.random == 0) {
    std::fputs("hostsim: compare needs sessions: SESSION files, --random N or both\n", stderr);
    return ExitStatus::kUsage;
  }
  std::string error;
  // The files are read only to reject a bad one before any play starts; the parsed result is
  // dropped and the settings carry the file names.
  for (const std::string& file : options.sessions) {
    if (!ReadSessionFile(file, &error)) {
      std::fprintf(stderr, "hostsim: %s\n", error.c_str());
      return ExitStatus::kUsage;
    }
  }
  const std::string self = ExecutablePath();
  const std::optional<Player> playerA = PlayerFor(options.a, self, &error);
  // B is looked up only once A has a player, so the single test below covers both and the error
  // still holds A's message if A failed.
  const std::optional<Player> playerB = playerA ? PlayerFor(options.b, self, &error) : std::nullopt;
  if (!playerB) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return ExitStatus::kPluginFault;
  }
  // Settled once, so the work directory, the heading, the sessions and the summary all use the
  // same seed. It is drawn even without random sessions, because the work directory needs it.
  const uint64_t seed = options.seedGiven ? options.seed : ClockSeed();
  const std::optional<std::string> work = NewWorkDirectory(seed, &error);
  if (!work) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return ExitStatus::kUsage;
  }
  // Initialised by position, so the order here must follow the field order of ComparisonSettings.
  // The cast of ulps cannot wrap, as the option's range check admits no negative number.
  const ComparisonSettings settings{
      options.a,        options.b,      *playerA, *playerB,
      options.sessions, options.random, seed,     static_cast<uint64_t>(options.ulps),
      options.timeout,  *work};
  // Left out with --json, where each line of output must be a JSON object.
  if (!options.json) {
    Print(Heading(settings));
  }
  const auto sessions = CompareSessions(settings, &error);
  if (!sessions) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return ExitStatus::kPluginFault;
  }
  // Indexed by the verdict's numeric value, so the verdicts must stay within 0 to 2; a further one
  // needs a larger array.
  size_t counts[3] = {};
  const ReportContext context{settings, options};
  for (const ComparedSession& session : *sessions) {
    ++counts[static_cast<int>(session.Verdict())];
    if (options.json) {
      ReportJson(session, context);
    } else {
      ReportText(session, context);
    }
  }
  const size_t same = counts[static_cast<int>(SessionVerdict::kSame)];
  const size_t different = counts[static_cast<int>(SessionVerdict::kDifferent)];
  const size_t broken = counts[static_cast<int>(SessionVerdict::kBroken)];
  if (options.json) {
    // The closing object has no "session" key, which sets it apart from the session lines. Its
    // seed is null without random sessions, though one was drawn.
    Print(JsonText({{"a", settings.a},
                    {"b", settings.b},
                    {"seed", settings.random > 0 ? Json(seed) : Json(nullptr)},
                    {"ulps", settings.ulps},
                    {"sessions", sessions->size()},
                    {"same", same},
                    {"different", different},
                    {"broken", broken}}) +
          "\n");
  } else {
    Print(Counted(sessions->size(), "session", "sessions") + ": " + std::to_string(same) +
          " the same, " + std::to_string(different) + " different, " + std::to_string(broken) +
          " broken\n");
  }
  // A broken session outranks a different one: with one broken and five different, the status is
  // kPluginFault, not kFailed.
  if (broken > 0) {
    return ExitStatus::kPluginFault;
  }
  return different > 0 ? ExitStatus::kFailed : ExitStatus::kOk;
}

} // namespace

// The options live in a shared pointer because parsing writes to them after this function has
// returned; the callback's copy keeps them alive. The caller's status must likewise last until the
// parse is over.
void AddCompareCommand(CLI::App& hostsim, ExitStatus* status) {
  auto options = std::make_shared<CompareOptions>();
  CLI::App* compare = hostsim.add_subcommand(
      "compare", "Play the same sessions on two builds of a plug-in, each in its own process "
                 "(of its own target: a DLL under wine), and show the first difference");
  // A and B are not marked as required, since a child's line has no B; Compare does that check
  // itself.
  compare->add_option("A", options->a, "the plug-in");
  compare->add_option("B", options->b, "the plug-in to compare with it");
  compare->add_option("SESSION", options->sessions, "session files to play on both");
  compare->add_option("--random", options->random, "also play N random sessions")
      ->check(CLI::Range(0, 1000000));
  // The option is kept so that the callback can ask whether it was given.
  CLI::Option* seed = compare->add_option(
      "--seed", options->seed, "the seed of the random sessions (default: from the clock)");
  compare
      ->add_option("--ulps", options->ulps,
                   "numbers at most K units in the last place apart are equal (default 0: only "
                   "the same double)")
      ->check(CLI::Range(int64_t{0}, kMostUlps));
  compare->add_flag("--json", options->json, "write JSON Lines");
  compare->add_flag("--only-different", options->onlyDifferent,
                    "leave out the sessions that are the same");
  compare
      ->add_option("--timeout", options->timeout,
                   "the seconds a play of one session may take (default 60)")
      ->check(CLI::Range(1, 86400));
  // The sessions of a parent compare, played against A (hostsim runs
  // itself, or another target's build, again).
  compare->add_option("--child", options->child)->group("");
  compare->callback([options, status, seed] {
    // Counting the uses tells an explicit --seed 0 from no seed at all, which the value 0 alone
    // could not.
    options->seedGiven = seed->count() > 0;
    *status = Compare(*options);
  });
}
