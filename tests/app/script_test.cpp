/*
 * Checks the script language and the command line inside the test process, with no game running.
 * The parsing tests give text to ParseScript and compare the commands or the exact error message.
 * The playing tests pass parsed commands to a ScriptPlayer and call BeforeFrame once a frame on a
 * host that logs each action with its frame number, so the log pins down the timing as well as the
 * order. The last test does the same kind of check on ParseOptions.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include "app/options.h"
#include "app/script_player.h"

namespace trio {
namespace {

using K = ScriptCommand::Kind;

// The closing "quit" has no line break after it, so the end of the text must end a command too.
TEST(ScriptParsing, ReadsEveryCommandAndSkipsComments) {
  const char* text =
      "# a journey\n"
      "wait 1.5\n"
      "tap 320 568   # the card\n"
      "tap panel_top/btn_setting\n"
      "drag 100 900 500 900 0.4\n"
      "down 1 2\nmove 3 4\nup 5 6\n"
      "back\n"
      "shot out/main.png\n"
      "tree out/main.jsonl\n"
      "\n"
      "quit";
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(ParseScript(text, "s.txt", cmds, error)) << error;
  std::vector<K> kinds;
  for (auto& c : cmds) kinds.push_back(c.kind);
  // The comment line and the blank line yield no command: 13 lines become 11 commands.
  EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Tap, K::TapNode, K::Drag, K::Down, K::Move, K::Up, K::Back,
                                   K::Shot, K::Tree, K::Quit}));
  EXPECT_FLOAT_EQ(cmds[0].seconds, 1.5f);
  EXPECT_EQ(cmds[1].from, (engine::Vec2{320, 568}));
  EXPECT_EQ(cmds[2].argument, "panel_top/btn_setting");
  EXPECT_EQ(cmds[3].to, (engine::Vec2{500, 900}));
  EXPECT_EQ(cmds[8].argument, "out/main.png");
  EXPECT_EQ(cmds[10].line, 13);
}

TEST(ScriptParsing, NamesTheFileAndLineOfABadCommand) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"wait\n", "s.txt:1: wait needs a number of seconds"},
      {"wait -1\n", "s.txt:1: wait needs a number of seconds"},
      {"\n\njump 1 2\n", "s.txt:3: unknown command \"jump\""},
      {"drag 1 2 3 4\n", "s.txt:1: drag needs x1 y1 x2 y2 seconds"},
      {"tap 1 2 3\n", "s.txt:1: tap needs x y or a node path"},
      {"shot\n", "s.txt:1: shot needs a file name"},
      {"back now\n", "s.txt:1: back takes no arguments"},
      {"move 1 x\n", "s.txt:1: move needs x y"},
      // Longer than a script can mean: each second would be 60 frames, a drag 60 steps.
      {"wait 3600.5\n", "s.txt:1: wait lasts at most 3600 seconds"},
      {"\ndrag 1 2 3 4 1e30\n", "s.txt:2: drag lasts at most 3600 seconds"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "s.txt", cmds, error)) << c.text;
    // The whole message is compared, so a change of wording in the parser has to be made in this
    // table too.
    EXPECT_EQ(error, c.error);
  }
  std::vector<ScriptCommand> cmds;
  std::string error;
  // The limit itself is allowed: 3600 parses, while 3600.5 in the table above does not.
  EXPECT_TRUE(ParseScript("wait 3600\ndrag 1 2 3 4 3600\n", "s.txt", cmds, error)) << error;
}

// Collects what the player does, frame by frame.
class RecordingHost : public ScriptHost {
 public:
  std::vector<std::string> log;
  // Set by the loop in Play before each BeforeFrame call; the host only reads it to label its log
  // entries.
  int frame = 0;
  void PointerDown(engine::Vec2 p) override { Add("down", p); }
  void PointerMove(engine::Vec2 p) override { Add("move", p); }
  void PointerUp(engine::Vec2 p) override { Add("up", p); }
  void BackKey() override { log.push_back(std::to_string(frame) + " back"); }
  // Knows a single node, "btn" at 10,20. Any other path returns false, which is how a test reaches
  // the player's missing-node error.
  bool NodeCentre(const std::string& path, engine::Vec2& out) override {
    if (path != "btn") return false;
    out = {10, 20};
    return true;
  }
  bool Screenshot(const std::string& f, std::string&) override {
    log.push_back(std::to_string(frame) + " shot " + f);
    return true;
  }
  bool WriteTree(const std::string& f, std::string&) override {
    log.push_back(std::to_string(frame) + " tree " + f);
    return true;
  }
  void Quit() override { log.push_back(std::to_string(frame) + " quit"); }

 private:
  void Add(const char* what, engine::Vec2 p) {
    // The cast drops the fraction, so the tests choose drags whose steps fall on whole units.
    log.push_back(std::to_string(frame) + " " + what + " " + std::to_string(static_cast<int>(p.x)) + "," +
                  std::to_string(static_cast<int>(p.y)));
  }
};

// Plays `text` for up to `frames` frames of 0.1 s and returns the host's log. The frame limit ends
// the run, so a script needs no quit; a failing command ends it sooner and its message goes to
// `error` if one was passed.
std::vector<std::string> Play(const char* text, int frames, std::string* error = nullptr) {
  std::vector<ScriptCommand> cmds;
  std::string parseError;
  EXPECT_TRUE(ParseScript(text, "s.txt", cmds, parseError)) << parseError;
  ScriptPlayer player(cmds, "s.txt", 0.1f);
  RecordingHost host;
  for (host.frame = 0; host.frame < frames; ++host.frame) {
    std::string e;
    if (!player.BeforeFrame(host, e)) {
      if (error) *error = e;
      break;
    }
  }
  return host.log;
}

TEST(ScriptPlaying, SpreadsTimedCommandsOverFrames) {
  const auto log = Play("tap 1 2\nwait 0.2\ndrag 0 0 40 0 0.2\nback\nshot a.png\ntap btn\n", 12);
  // A tap takes frames 0 and 1, the wait of 0.2 s takes 2 and 3, and the drag presses on 4, moves
  // in two steps of 20 units and lifts on 7. Back uses up frame 8, but a screenshot takes no frame
  // of its own, so the next tap presses on the same frame 9.
  EXPECT_EQ(log,
            (std::vector<std::string>{"0 down 1,2", "1 up 1,2", "4 down 0,0", "5 move 20,0", "6 move 40,0",
                                      "7 up 40,0", "8 back", "9 shot a.png", "9 down 10,20", "10 up 10,20"}));
}

TEST(ScriptPlaying, ATapOnAMissingNodeFailsWithItsLine) {
  std::string error;
  Play("wait 0.1\ntap nowhere/btn\n", 5, &error);
  EXPECT_EQ(error, "s.txt:2: no active node at \"nowhere/btn\"");
}

TEST(CommandLine, ParsesOptionsAndRejectsBadValues) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--headless", "--data-dir", "D", "--frames", "120", "--clock",
                            "2026-12-23 10:00:00", "--seed", "7", "--script", "s.txt", "--verbose"},
                           o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "D");
  EXPECT_EQ(o.frames, 120);
  ASSERT_TRUE(o.clock.has_value());
  EXPECT_EQ(o.clock->day, 23);
  EXPECT_EQ(o.clock->hour, 10);
  EXPECT_EQ(*o.seed, 7u);

  // Covers a missing value, text in place of a number, a negative count, a month 13 and an unknown
  // option; each must make ParseOptions return false.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "-1"},
      {"--clock", "2026-13-01 10:00:00"},
      {"--clock", "yesterday"},
      {"--seed", "x"},
      {"--fullscreen"},
      // An empty path would quietly mean the default, or no script at all.
      {"--data-dir", ""},
      {"--assets", ""},
      {"--script", ""}};
  for (const auto& args : bad) {
    Options ignored;
    EXPECT_FALSE(ParseOptions(args, ignored, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace trio
