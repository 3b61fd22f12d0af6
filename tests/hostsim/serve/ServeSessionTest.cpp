// Tests of the session the page of hostsim serve makes, with the tool's own
// plug-in: the lines it takes, the dialog answered as it runs, and the saved
// session replaying to the same bar.
#include "hostsim/serve/ServeSession.h"

#include <deque>

#include "hostsim/report/JsonReport.h"

#include <gtest/gtest.h>

namespace {

// The tests drive a ServeSession over the tool's plug-in library much as the page's server does.
// SetUp loads the library, installs an answer source and starts the session; after that Play hands
// over lines one at a time. When a line makes the plug-in run a dialog, the answer source is
// called back in the middle of that line, so a test queues its answers in fAnswers before it plays
// the line. The state seen at each such call and the refusals are kept in fStates and fRefused for
// the test to check afterwards. A last test, outside the fixture, begins from a drawing.
class ServeSessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    fPlugin = LoadedPlugin::Load(TAPELINE_PLUGIN, &error);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use fPlugin and
    // fSession without checking them.
    ASSERT_NE(fPlugin, nullptr) << error;
    fSession = std::make_unique<ServeSession>(fPlugin->Main(), TAPELINE_PLUGIN);
    // The user's answers, taken as the dialog asks, as the server does.
    fSession->GetHost().SetAnswerSource([this](const Dialog& dialog) {
      // The dialog is handed over before the state is taken: the JSON recorded next must hold it,
      // and AnswerLine needs an open dialog to judge the line by.
      fSession->SetOpenDialog(dialog);
      fStates.push_back(fSession->StateJson());
      // A refused line is dropped and the next one tried within the same call. An accepted one
      // returns at once and leaves the rest queued for the dialog's next question.
      while (!fAnswers.empty()) {
        const std::string line = fAnswers.front();
        fAnswers.pop_front();
        std::string error;
        if (auto answer = fSession->AnswerLine(line, &error)) {
          return answer;
        }
        fRefused.push_back(error);
      }
      // An empty queue gives no answer rather than waiting, so a test that queues too few lines
      // does not hang here.
      return std::optional<DialogAnswer>();
    });
    ASSERT_TRUE(fSession->Start());
  }

  // Stops at the first line refused. The assertion leaves this helper but not the test that called
  // it, so later checks still run and may fail as a consequence.
  void Play(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      std::string error;
      ASSERT_TRUE(fSession->Play(line, &error)) << line << ": " << error;
    }
  }

  // Reads the bar of the last event, so it must be called while fSession exists and after an event
  // has run. A missing label gives "(none)", which shows up plainly in a failed comparison.
  std::string FieldText(const std::string& label) {
    for (const ShownField& field : fSession->Last()->bar) {
      if (field.label == label) {
        return field.text;
      }
    }
    return "(none)";
  }

  // Declared before fSession and so destroyed after it, since members go in reverse order: the
  // session works through the entry point this object supplied.
  std::unique_ptr<LoadedPlugin> fPlugin;
  std::unique_ptr<ServeSession> fSession;
  std::deque<std::string> fAnswers;
  std::vector<std::string> fRefused;
  std::vector<std::string> fStates; // the state as each dialog answer was asked for
};

TEST_F(ServeSessionTest, SavesWhatWasDoneAsASessionThatReplaysToTheSameBar) {
  fAnswers = {"dialog check 6 on", "dialog ok"};
  Play({"modebar prefs", "click 0 0", "click 10 0", "click 10 10", "move 0 10"});
  // With the cursor at 0 10 the three clicks enclose a 10 by 10 square, hence 100.00. The
  // perimeter counts the three sides drawn, 10 + 10 + 10, and not the closing one.
  EXPECT_EQ(FieldText("Area:"), "100.00");
  EXPECT_EQ(FieldText("Perimeter:"), "30.00 mm");
  const std::string saved = fSession->SavedSession();
  // The answers come before the event whose dialog took them.
  EXPECT_NE(saved.find("activate\ndialog check 6 on\ndialog ok\nmodebar prefs\nclick 0 0\n"),
            std::string::npos)
      << saved;
  // The saved text carries what the bar showed as expect lines, so the replay below checks itself
  // and reports a difference as a failure.
  EXPECT_NE(saved.find("expect text \"Area:\" \"100.00\"\n"), std::string::npos) << saved;
  // The served session ends before the replay begins, so the one plug-in library does not work for
  // two hosts at once. The saved text is a separate string and outlives it.
  fSession.reset();

  ParseError error;
  const std::optional<Session> session = ParseSession(saved, &error);
  ASSERT_TRUE(session) << FormatParseError("saved", error);
  Host host;
  SessionRunner runner(host, fPlugin->Main(), {});
  std::vector<std::string> diagnostics;
  runner.onDiagnostic = [&](const std::string& text) { diagnostics.push_back(text); };
  const RunOutcome outcome = runner.Run(*session);
  EXPECT_EQ(outcome.failures, 0);
  EXPECT_EQ(outcome.problems, 0);
  // The message is evaluated only if the expectation fails, and then there is a first element to
  // show.
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
}

TEST_F(ServeSessionTest, TakesOnlyTheLinesAPersonMakesOnThePage) {
  const std::string before = fSession->SavedSession();
  // Errors are compared whole. In "line:1:8" the column is the one just past the seven characters
  // of "click 1". The matrix ending in -1 mirrors and the one with 2s doubles lengths, so neither
  // is a plain turn.
  const struct {
    const char* line;
    const char* error;
  } kRefused[] = {
      {"host version 9", "the page does not send 'host version 9'"},
      {"action 105", "the page does not send 'action 105'"},
      {"line 0 0 10 0", "the page does not send 'line 0 0 10 0'"},
      {"activate", "the page does not send 'activate'"},
      {"dialog ok", "no dialog is open"},
      {"click 1 1\nclick 2 2", "one session line is expected"},
      {"click 1",
       "line:1:8: click takes X Y [Z]: expected a number for Y, found the end of the line"},
      // What the page's controls cannot produce.
      {"view none", "the page sends view plan, 3d or a turned view"},
      {"view matrix 0 0 0 0 0 0 0 0 0", "the page sends view plan, 3d or a turned view"},
      {"view matrix 1 0 0 0 1 0 0 0 -1", "the page sends view plan, 3d or a turned view"},
      {"view matrix 2 0 0 0 2 0 0 0 2", "the page sends view plan, 3d or a turned view"},
      {"area-unit nan", "the page sends area-unit 1 or a unit"},
      {"area-unit 0", "the page sends area-unit 1 or a unit"},
      {"area-unit -2", "the page sends area-unit 1 or a unit"},
      {"click nan 0", "the page sends finite coordinates"},
      {"move inf -inf", "the page sends finite coordinates"},
      {"move 0 0 nan", "the page sends finite coordinates"},
      {"key first down", "the page sends key second only"},
  };
  for (const auto& c : kRefused) {
    std::string error;
    EXPECT_FALSE(fSession->Play(c.line, &error)) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
  // A refused line must leave no trace in what would be saved.
  EXPECT_EQ(fSession->SavedSession(), before);

  // What the controls do produce: a view turned about the vertical, the
  // document's area unit, a point off the plane, Shift.
  const std::string turned = std::string("view matrix 0.5 0.8660254037844386 0 ") +
                             "-0.4999999999999999 0.2886751345948129 0.816496580927726 " +
                             "0.7071067811865475 -0.408248290463863 0.5773502691896257";
  // Each row of the turned matrix has length 1, for example 0.5² + 0.866² = 1, which sets it apart
  // from the matrices refused above. The lines share one session, so Shift goes down before it
  // comes up.
  for (const std::string& line :
       std::vector<std::string>{turned, "view 3d", "view plan", "area-unit 1", "area-unit m",
                                "click 1 2 3", "key second down", "key second up", "scale 1:2.5"}) {
    std::string error;
    EXPECT_TRUE(fSession->Play(line, &error)) << line << ": " << error;
  }
}

TEST_F(ServeSessionTest, ShowsTheDialogAsItRunsAndRefusesOtherLinesMeanwhile) {
  // The first question uses up three lines: the click and box 99 are refused, then box 5 is
  // accepted. The second question takes the cancel. That makes two refusals and two recorded
  // states.
  fAnswers = {"click 1 1", "dialog check 99 on", "dialog check 5 off", "dialog cancel"};
  Play({"prefs"});
  EXPECT_EQ(fRefused, (std::vector<std::string>{"the dialog is open: answer it first",
                                                "the dialog has no check box 99"}));
  ASSERT_EQ(fStates.size(), 2u); // at the start, and after the check box
  EXPECT_NE(fStates[0].find("\"title\":\"Preferences\""), std::string::npos);
  // Label, help and state are searched as one run of text, so the order of these keys in the JSON
  // is checked too.
  EXPECT_NE(fStates[0].find("\"label\":\"Calculate Perimeter\",\"help\":\"Mark this box to "
                            "calculate the lenght of the drawn path.\",\"checked\":true"),
            std::string::npos)
      << fStates[0];
  EXPECT_NE(fStates[1].find("\"label\":\"Calculate Perimeter\",\"help\":\"Mark this box to "
                            "calculate the lenght of the drawn path.\",\"checked\":false"),
            std::string::npos)
      << fStates[1];
  EXPECT_NE(fSession->StateJson().find("\"dialog\":null"), std::string::npos);
  // Cancelled: the perimeter stays.
  Play({"click 0 0", "move 3 4"});
  // The path from 0 0 to 3 4 is 5 long, and the field would be missing had the cancelled change to
  // box 5 been kept.
  EXPECT_EQ(FieldText("Perimeter:"), "5.00 mm");
  // The refused answer is not in the session.
  EXPECT_EQ(fSession->SavedSession().find("99"), std::string::npos);
}

TEST(ServeSessionDrawing, StartsFromTheDocumentAndSavesItFirst) {
  std::string error;
  const auto plugin = LoadedPlugin::Load(TAPELINE_PLUGIN, &error);
  ASSERT_NE(plugin, nullptr) << error;
  ParseError parseError;
  std::optional<Session> drawing =
      ParseSession("line 0 0 40 0 pen 3 dash 1\noval 0 0 20 10 fill 2 weight 2\n", &parseError);
  ASSERT_TRUE(drawing);
  ServeSession session(plugin->Main(), TAPELINE_PLUGIN, drawing->commands);
  ASSERT_TRUE(session.Start());
  ASSERT_TRUE(session.Play("click 0 0", &error)) << error;
  // The long text and its first line have to be found at the same position, which puts activate
  // and the click directly after the drawing's lines.
  EXPECT_EQ(session.SavedSession().find("line 0 0 40 0 pen 3 dash 1\noval 0 0 20 10 fill 2 "
                                        "weight 2\nactivate\nclick 0 0\n"),
            session.SavedSession().find("line 0 0 40 0"))
      << session.SavedSession();
  EXPECT_EQ(session.GetHost().Model().drawing.Objects().size(), 2u);
  // The page draws the objects as the picture does: outline, pen, fill.
  const Json state = Json::parse(session.StateJson());
  // Fatal, because the elements are indexed below.
  ASSERT_EQ(state["drawing"].size(), 2u) << state.dump();
  const Json& line = state["drawing"][0];
  EXPECT_EQ(line["points"], Json::parse("[[0, 0], [40, 0]]"));
  EXPECT_EQ(line["closed"], false);
  EXPECT_EQ(line["pen"], "#2e6fd0");
  EXPECT_EQ(line["dash"], Json::parse("[8, 4]"));
  EXPECT_EQ(line["fill"], nullptr);
  const Json& oval = state["drawing"][1];
  EXPECT_EQ(oval["closed"], true);
  EXPECT_EQ(oval["fill"], "#27ae60");
  EXPECT_EQ(oval["width"], 2);
  // An oval is sent as an outline of points; more than eight shows that it is not just the corners
  // of its bounding box.
  EXPECT_GT(oval["points"].size(), 8u);
  // A state after a line leaves out the drawing the page has already.
  EXPECT_FALSE(Json::parse(session.StateJson(true)).contains("drawing"));
  // Leaving the drawing out holds for the one call that asks for it; the next full state has it
  // again.
  EXPECT_TRUE(Json::parse(session.StateJson()).contains("drawing"));
}

} // namespace
