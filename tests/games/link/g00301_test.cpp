// The colour-link board screen through a headless world: the three layers, the path-piece pool,
// the tint and stars on release, the victory wave, the guide hand, and whole checkpoints solved
// by drags computed from their map text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/configs.h"
#include "core/gm.h"
#include "core/language.h"
#include "core/stored_keys.h"
#include "platform/input/input_router.h"
#include "platform/log/dev_log.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "tests/games/link/board_world.h"
#include "ui/dialog_manager.h"
#include "ui/pause.h"

namespace trio::testing {
namespace {

// Drives the colour-link board by simulated touches along routes computed from each checkpoint's
// map text, then compares the model's cells with the screen's lists, node tree, log and stored
// progress. A drag lays path pieces at once, while tints and stars wait for the release. The
// release that joins the last colour locks input and starts the wave, and the record is written
// only after frames have run. Tests that open a second screen destroy the first one, since both
// would sit in the same container.
class G00301Test : public BoardWorld {
 protected:
  // The table is keyed by the id as text, and the result is dereferenced without a check, so `id`
  // has to be a shipped checkpoint.
  const TG00301& Config(int id) { return *Configs::TG00301.Find(std::to_string(id)); }
  // Colours count from 1 and Solution's list from 0. The route runs from one end point to the
  // other, both included, so path[0] is an end point and path[1] the cell beside it.
  std::vector<int> Path(int id, int color) { return Solution(Config(id))[static_cast<size_t>(color - 1)]; }
  // The parent of the path pieces; its child count shows whether a piece was made anew or taken
  // from the pool.
  engine::Node* Line() { return Screen().gameBox->Find("game_line"); }
};

TEST_F(G00301Test, DestroyMapEmptiesEveryListAndTheNextBoardBuildsEachCellOnce) {
  Open(30002);
  const int cells = Model().m_map_row * Model().m_map_col;
  const std::vector<int> path = Path(30002, 1);
  DrawThrough({path[0], path[1], path[2]});
  const std::vector<int> other = Path(30002, 2);
  DrawThrough({other[0], other[1]});  // a path of another colour, which stays on the board
  TouchDown(CellWorld(path[0]));      // clears colour 1: its pieces go to the pool
  TouchUp(CellWorld(path[0]));
  ASSERT_FALSE(Screen().m_recovery.empty());
  // Taken before the teardown, because both lists are empty afterwards and the log lines can only
  // be matched against these numbers. Colour 1 fills the pool and colour 2 keeps the shown list
  // filled.
  const size_t pooled = Screen().m_recovery.size(), shown = Screen().m_blocks.size();

  // Without this, lines logged by the earlier drags could be counted as DestroyMap's.
  engine::DevLog::ClearRecent();
  Model().DestroyMap();
  EXPECT_TRUE(Screen().m_recovery.empty());
  EXPECT_TRUE(Screen().m_blocks.empty());
  EXPECT_TRUE(Screen().m_maps.empty());
  EXPECT_TRUE(Screen().m_boards.empty());
  EXPECT_TRUE(Screen().m_isCanClick);
  EXPECT_EQ(LogLinesWith("Clear the recovery"), pooled);
  EXPECT_EQ(LogLinesWith("Clear the block"), shown);
  EXPECT_EQ(LogLinesWith("Clear the maps"), static_cast<size_t>(cells));
  EXPECT_EQ(LogLinesWith("Clear the board"), static_cast<size_t>(cells));

  // The same screen takes a second checkpoint, so a piece left over from 30002 would push a count
  // above rows times columns or shift an index.
  ASSERT_TRUE(Model().StartNewGame(30060));
  Frame();
  const size_t next = static_cast<size_t>(Model().m_map_row * Model().m_map_col);
  EXPECT_EQ(Screen().m_maps.size(), next);
  EXPECT_EQ(Screen().m_boards.size(), next);
  EXPECT_EQ(Screen().gameBox->Find("game_block")->ChildCount(), next);
  EXPECT_EQ(Screen().gameBox->Find("game_board")->ChildCount(), next);
  for (size_t i = 0; i < next; ++i) EXPECT_EQ(Screen().m_maps[i]->index, static_cast<int>(i));
}

TEST_F(G00301Test, ARemovedPieceIsHiddenAndReusedBeforeANewOneIsMade) {
  Open(30002);
  const std::vector<int> path = Path(30002, 1);
  DrawThrough({path[0], path[1], path[2]});
  // Two pieces, and the far end point's when the release joins it.
  ASSERT_GE(Screen().m_blocks.size(), 2u);
  // Node addresses are kept rather than a count: a screen that ignored its pool and made new
  // pieces would reach the same count.
  std::set<engine::Node*> first;
  for (const G00302* block : Screen().m_blocks) first.insert(block->node());

  // Pressing an end point of a drawn colour wipes that colour, which sends all its pieces to the
  // pool.
  TouchDown(CellWorld(path[0]));
  TouchUp(CellWorld(path[0]));
  EXPECT_TRUE(Screen().m_blocks.empty());
  ASSERT_EQ(Screen().m_recovery.size(), first.size());
  for (engine::Node* kept : Screen().m_recovery) EXPECT_FALSE(kept->activeSelf());

  DrawThrough({path[0], path[1], path[2]});
  ASSERT_EQ(Screen().m_blocks.size(), first.size());
  EXPECT_TRUE(Screen().m_recovery.empty());
  for (const G00302* block : Screen().m_blocks) {
    EXPECT_TRUE(first.count(block->node()));
    EXPECT_TRUE(block->node()->activeSelf());
  }
  // Pieces that were hidden and shown again are still the same children, so a higher number here
  // would mean a new node was made beside them.
  EXPECT_EQ(Line()->ChildCount(), first.size());
}

TEST_F(G00301Test, ASecondAddForACellWithAPieceChangesNothing) {
  Open(30002);
  const int cell = Path(30002, 1)[1];
  // The model's handler is called directly, as a drag gives no simple way to ask for the same cell
  // twice.
  Model().DoAddBlockHandle(cell);
  Model().DoAddBlockHandle(cell);
  EXPECT_EQ(Screen().m_blocks.size(), 1u);
  EXPECT_EQ(Line()->ChildCount(), 1u);
}

TEST_F(G00301Test, PiecesPointBackToTheCellTheyCameFromWithTheOverlap) {
  Open(30002);
  const std::vector<int> path = Path(30002, 1);
  HoldThrough({path[0], path[1]});
  const G00302& piece = *Screen().m_blocks.at(0);
  const int col = Model().m_map_col;
  const float w = Model().m_cell_width, h = Model().m_cell_height;
  const engine::Node* image = piece.img_block->node();
  struct Case {
    int step;
    Direction direction;
    engine::Vec2 size, offset;
  };
  // The step is the first cell minus the second. Going from cell 7 to cell 6 gives 1: the drag
  // went left, so the image is 15% longer along the row and shifted half a cell to the right, back
  // towards cell 7. Rows count downwards, so a step of a whole row means the drag went up and the
  // image shifts down.
  const Case expected[] = {
      {1, Direction::LEFT, {1.15f * w, h}, {0.5f * w, 0}},
      {-1, Direction::RIGHT, {1.15f * w, h}, {-0.5f * w, 0}},
      {col, Direction::UP, {w, 1.15f * h}, {0, -0.5f * h}},
      {-col, Direction::DOWN, {w, 1.15f * h}, {0, 0.5f * h}},
  };
  // The map decides which way colour 1 leaves its end point, so just one of the four rows applies.
  // No match means the first two cells of the route are not neighbours.
  const Case* c = nullptr;
  for (const Case& e : expected)
    if (path[0] - path[1] == e.step) c = &e;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(piece.direction, c->direction);
  EXPECT_NEAR(image->Size().x, c->size.x, 1e-3);
  EXPECT_NEAR(image->Size().y, c->size.y, 1e-3);
  EXPECT_NEAR(image->localPosition().x, c->offset.x, 1e-3);
  EXPECT_NEAR(image->localPosition().y, c->offset.y, 1e-3);
  // HoldThrough leaves the finger down, so the test lifts it itself.
  TouchUp(CellWorld(path[1]));
}

TEST_F(G00301Test, TheNightSkinGivesEmptyCellsTheirOwnColourAndKeepsThePathColours) {
  Store().SetString("LocalData_SkinData", "0,0");
  for (int skin : {1, 2}) {
    SCOPED_TRACE(skin);
    GM::GetInstance().SetLocalSkinID(skin);
    G00301& screen = Open(30002);
    // Index 0 of both lists is the empty cell's colour. The other indexes are path colours and
    // must agree in both lists, so that a skin change never recolours a path.
    for (const G00302* piece : screen.m_maps) {
      ASSERT_FALSE(piece->colors2.empty());
      const auto& colors = skin == 2 ? piece->colors2 : piece->colors;
      EXPECT_EQ(piece->img_block->color(), colors.at(static_cast<size_t>(piece->color)));
      if (piece->color != 0) {
        EXPECT_EQ(piece->colors2.at(static_cast<size_t>(piece->color)),
                  piece->colors.at(static_cast<size_t>(piece->color)));
      }
    }
    EXPECT_NE(screen.m_maps.at(0)->colors2.at(0), screen.m_maps.at(0)->colors.at(0));
    // The next pass opens its own screen, so this one is removed and a frame run first.
    screen.node()->Destroy();
    Frame();
  }
}

TEST_F(G00301Test, TintAndStarsChangeOnlyOnRelease) {
  Open(30002);
  const std::vector<int> path = Path(30002, 1);
  HoldThrough(path);
  // The model already counts the colour as joined while the finger is down, so the zero tints and
  // stars below show a delay in the display and not an unfinished path.
  ASSERT_TRUE(Model().CheckIsConnected(*Model().GetNode(path.front())));
  EXPECT_EQ(Tints(), std::vector<int>(Screen().m_boards.size(), 0));
  EXPECT_EQ(Stars(), 0);

  TouchUp(CellWorld(path.back()));
  for (int cell : path) EXPECT_EQ(Screen().m_boards[static_cast<size_t>(cell)]->color, 1) << cell;
  // One star for each of the colour's two end points.
  EXPECT_EQ(Stars(), 2);

  // Pressing the end point again wipes the colour; the tint and the stars wait for the release.
  TouchDown(CellWorld(path.front()));
  EXPECT_EQ(Stars(), 2);
  TouchUp(CellWorld(path.front()));
  EXPECT_EQ(Stars(), 0);
  for (int cell : path) EXPECT_EQ(Screen().m_boards[static_cast<size_t>(cell)]->color, 0) << cell;
}

TEST_F(G00301Test, NoInputDuringTheWaveNorAfterItAndTheRecordIsSavedAtItsEnd) {
  Open(30002);
  const std::vector<std::vector<int>> paths = Solution(Config(30002));
  for (const std::vector<int>& path : paths) DrawThrough(path);
  // The release that joined the last colour locks the input at once, while the victory flag is
  // still false until the wave has ended.
  ASSERT_FALSE(Screen().m_isCanClick);
  EXPECT_FALSE(Model().mask_isVictory);
  // A copy of the colour of each cell in the model, compared after each ignored touch.
  auto colours = [&] {
    std::vector<int> colors;
    for (const Color_Node& n : Model().m_maps) colors.push_back(n.color);
    return colors;
  };
  const std::vector<int> solved = colours();

  // Mid-wave: a press on an end point and the hint button change nothing.
  SetDiamonds(500);
  TouchDown(CellWorld(paths[0].front()));
  TouchMove(CellWorld(paths[0][1]));
  TouchUp(CellWorld(paths[0][1]));
  Screen().OnClickPrompted();
  EXPECT_EQ(colours(), solved);
  // 500 would pay for a hint, so an unchanged balance shows that the lock refused the button and
  // not a lack of diamonds.
  EXPECT_EQ(GM::GetInstance().Diamond(), 500);
  EXPECT_EQ(GM::GetInstance().GetScoreRecord(3), 0);

  Wait(3);
  EXPECT_TRUE(Model().mask_isVictory);
  EXPECT_EQ(GM::GetInstance().GetScoreRecord(3), 30002);
  // Without the panel's template the screen logs the lack once, and the record checked above is
  // saved all the same.
  if (!HasTemplate("Prefabs/G00303")) {
    EXPECT_EQ(LogLinesWith("G00301: no result panel"), 1u);
  }
  for (const G00304* board : Screen().m_boards) EXPECT_FLOAT_EQ(board->node()->localScale().x, 1.0f);

  // After the wave the screen reads no touch at all.
  TouchDown(CellWorld(paths[0].front()));
  TouchUp(CellWorld(paths[0].front()));
  EXPECT_EQ(colours(), solved);
}

// The store keeps whole frames: a kill between a frame that records the solve and a later one
// that pays its award would keep the solve and lose the award for good.
TEST_F(G00301Test, AFirstSolveIsRecordedInTheFrameThatPaysItsAward) {
  ASSERT_TRUE(HasTemplate("Prefabs/G00303"));
  Open(30002);
  SetDiamonds(20);
  for (const std::vector<int>& path : Solution(Config(30002))) DrawThrough(path);
  // Stops at the first frame that shows the record, with 600 frames as the limit. The balance is
  // checked before each frame, so an award paid even one frame early fails here.
  for (int frame = 0; frame < 600 && GM::GetInstance().GetScoreRecord(3) == 0; ++frame) {
    EXPECT_EQ(GM::GetInstance().Diamond(), 20) << "the award comes with the record, frame " << frame;
    Frame();
  }
  EXPECT_EQ(GM::GetInstance().GetScoreRecord(3), 30002);
  // No frame runs between the loop's end and this line, so an award paid a frame after the record
  // fails too.
  EXPECT_EQ(GM::GetInstance().Diamond(), 20 + Config(30002).Award);
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0) << "and the checkpoint is no longer in play";
}

TEST_F(G00301Test, AFirstSolveIsStoredInTheSameFrameAsItsAwardAndTheEndOfTheSavedGame) {
  // A kill between two frames must find both or neither: the solve without its award would
  // lose the award for good, as a checkpoint solved before pays nothing.
  SetDiamonds(20);
  // Read before the solve so that the gain can be checked as a difference, whatever the player
  // starts with.
  const int exp = GM::GetInstance().Exp();
  Open(30002);
  for (const std::vector<int>& path : Solution(Config(30002))) DrawThrough(path);
  for (int frame = 0; frame < 600 && GM::GetInstance().GetScoreRecord(3) != 30002; ++frame) Frame();
  ASSERT_EQ(GM::GetInstance().GetScoreRecord(3), 30002);
  EXPECT_EQ(GM::GetInstance().Diamond(), 20 + Config(30002).Award);
  // Ten points for each colour of the checkpoint: a Target of 5 would give 50.
  EXPECT_EQ(GM::GetInstance().Exp(), exp + Config(30002).Target * 10);
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);
  // The panel's first frame pays nothing more.
  Wait(1);
  // The same totals as before the wait, so the award is not paid a second time once the panel
  // runs.
  EXPECT_EQ(GM::GetInstance().Diamond(), 20 + Config(30002).Award);
  EXPECT_EQ(GM::GetInstance().Exp(), exp + Config(30002).Target * 10);
}

TEST_F(G00301Test, TheStageLabelFollowsALanguageChangeWithTheLanguagesFont) {
  Open(30002);
  const engine::Text* stage = Screen().node()->Find("header/txt_stage")->GetComponent<engine::Text>();
  for (int language : {Language::kRussian, Language::kJapanese, Language::kEnglish}) {
    SCOPED_TRACE(language);
    Language::GetInstance().Set(language);
    Frame();
    std::string expected = Language::GetText("TXT_NO_60066");
    // Swaps the three characters of the placeholder for the level, so level 12 puts "12" in its
    // place. A text without "{0}" would make replace throw std::out_of_range, which also fails the
    // test.
    expected.replace(expected.find("{0}"), 3, std::to_string(Config(30002).Level));
    EXPECT_EQ(stage->text(), expected);
    // A language without a font of its own has only its text checked.
    if (!Language::GetFont().empty()) {
      EXPECT_EQ(stage->font(), Language::GetFont());
    }
  }
}

TEST_F(G00301Test, TheWaveStartsInTheTopLeftCornerAndReachesTheFarCornerLast) {
  Open(30002);
  for (const std::vector<int>& path : Solution(Config(30002))) DrawThrough(path);
  // Cells are listed row by row from the top left, so the last index is the corner farthest from
  // the wave's start.
  const int last = static_cast<int>(Screen().m_boards.size()) - 1;
  // The frame of the win already ran 1/60 s of the wave: the corner cell is dipping.
  EXPECT_LT(Screen().m_boards[0]->node()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Screen().m_boards[static_cast<size_t>(last)]->node()->localScale().x, 1.0f);
}

TEST_F(G00301Test, TheFirstCheckpointIsSolvedOnScreenFollowingTheHand) {
  Open(30001);
  ASSERT_NE(Screen().guide_finger, nullptr);
  EXPECT_TRUE(Screen().guide_finger->activeSelf());
  // The hand sits on the first end point of stage 0 at the start of its pass.
  const engine::Vec2 start = Screen().GetBlockPosition(19);
  EXPECT_NEAR(Screen().guide_finger->localPosition().x, start.x, 1.0f);
  const std::vector<std::vector<int>> paths = Solution(Config(30001));
  for (size_t stage = 0; stage < paths.size(); ++stage) {
    SCOPED_TRACE(stage);
    // Solution lists the routes by colour, so colour 1 belongs to stage 0, colour 2 to stage 1 and
    // so on. Each finished route moves the guide on by one, and the last one sets it to -1.
    EXPECT_EQ(Model().mask_isInGuide, static_cast<int>(stage));
    DrawThrough(paths[stage]);
  }
  EXPECT_EQ(Model().mask_isInGuide, -1);
  EXPECT_FALSE(Screen().guide_finger->activeSelf());
  EXPECT_FALSE(Screen().m_isCanClick);
  Wait(3);
  EXPECT_TRUE(Model().mask_isVictory);
  EXPECT_EQ(GM::GetInstance().GetScoreRecord(3), 30001);
}

// The settings change the option while the board is hidden; the board shows it when it is shown
// again, both ways.
TEST_F(G00301Test, TheLetterOptionChangedWhileHiddenIsShownWhenTheBoardShowsAgain) {
  G00301& screen = Open(30002);
  ASSERT_FALSE(screen.SymbolsOn());
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    screen.node()->SetActive(false);
    Frame();
    // Written straight to the store while the node is inactive, so the screen gets no click and
    // has to read the option again when it is shown.
    Store().SetInt(StoredKeys::LinkSymbols.name(), on ? 1 : 0);
    screen.node()->SetActive(true);
    Frame();
    EXPECT_EQ(screen.SymbolsOn(), on);
    for (const G00302* piece : screen.m_maps)
      EXPECT_EQ(piece->txt_symbol->node()->activeSelf(), on && piece->type == Node_type::TARGET);
  }
}

TEST_F(G00301Test, TheLetterOptionIsStoredAndARangeCheckedReadCountsAsOff) {
  struct Case {
    int stored;
    bool on;
  };
  // Only 1 means on. The values 7 and -1 lie outside the option's range and read as off instead of
  // as any non-zero number.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{7, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    Store().SetInt(StoredKeys::LinkSymbols.name(), c.stored);
    G00301& screen = Open(30002);
    EXPECT_EQ(screen.SymbolsOn(), c.on);
    for (const G00302* piece : screen.m_maps)
      EXPECT_EQ(piece->txt_symbol->node()->activeSelf(), c.on && piece->type == Node_type::TARGET);
    screen.node()->Destroy();
    Frame();
  }
  G00301& screen = Open(30002);
  // The loop ended with -1 stored, which reads as off, so this click turns the letters on and
  // replaces the bad value with 1.
  screen.OnClickSymbols();
  EXPECT_EQ(Store().GetInt(StoredKeys::LinkSymbols.name(), -5), 1);
  const std::vector<int> path = Path(30002, 1);
  HoldThrough({path[0], path[1]});
  EXPECT_TRUE(screen.m_blocks.at(0)->txt_symbol->node()->activeSelf());
  EXPECT_EQ(screen.m_blocks.at(0)->txt_symbol->text(),
            screen.m_maps[static_cast<size_t>(path[0])]->txt_symbol->text());
  TouchUp(CellWorld(path[1]));

  // The far end point keeps its own letter; the pipe piece laid over it shows none on top.
  DrawThrough(path);
  // ExistInBlocks gives a position in m_blocks, not a cell index, and -1 when the cell has no
  // piece.
  const int far = screen.ExistInBlocks(path.back());
  ASSERT_NE(far, -1);
  EXPECT_FALSE(screen.m_blocks[static_cast<size_t>(far)]->txt_symbol->node()->activeSelf());
  EXPECT_TRUE(screen.m_maps[static_cast<size_t>(path.back())]->txt_symbol->node()->activeSelf());
  // Off and on again: the second click shows letters across the whole board, and the piece lying
  // over the end point must still be left out.
  screen.OnClickSymbols();
  screen.OnClickSymbols();
  EXPECT_FALSE(screen.m_blocks[static_cast<size_t>(far)]->txt_symbol->node()->activeSelf());
}

TEST_F(G00301Test, ThePauseDialogContinuesRestartsAndGoesHome) {
  ListenToPageClicks();
  Open(30002);
  const std::vector<int> path = Path(30002, 1);
  DrawThrough({path[0], path[1], path[2]});
  // Opens the dialog through the model's return handler and gives back the newest one after a
  // frame, or null when none opened.
  auto pause = [&]() -> Pause* {
    Model().OnClickReturnHandle(nullptr);
    Frame();
    if (Dialogs().childs().empty()) return nullptr;
    return Dialogs().childs().back().child->GetComponent<Pause>();
  };
  // Waits after the tap so that the dialog has closed before the board is looked at.
  auto leave = [&](engine::Node* button) {
    TapCentre(*button);
    Wait(1);
  };

  Pause* dialog = pause();
  ASSERT_NE(dialog, nullptr);
  // A touch on the dialog (away from its buttons) never reaches the board under it.
  const auto offButton = std::find_if(path.begin(), path.begin() + 3, [&](int cell) {
    const engine::Node* hit = world_.input->Raycast(CellWorld(cell));
    return hit && !hit->GetComponentInParent<engine::Button>();
  });
  ASSERT_NE(offButton, path.begin() + 3);
  TouchDown(CellWorld(*offButton));
  TouchUp(CellWorld(*offButton));
  // A press that got through to the board could have changed the drawn path, so its middle cell
  // must still be a segment.
  EXPECT_EQ(Model().GetNode(path[1])->type, Node_type::SEGMENT);
  leave(dialog->m_btn_continue);
  EXPECT_TRUE(Dialogs().childs().empty());
  EXPECT_EQ(Model().GetNode(path[2])->type, Node_type::SEGMENT);

  dialog = pause();
  ASSERT_NE(dialog, nullptr);
  leave(dialog->m_btn_refresh);
  EXPECT_EQ(Model().GetNode(path[1])->type, Node_type::NONE);
  EXPECT_TRUE(Screen().m_blocks.empty());
  EXPECT_EQ(Screen().m_maps.size(), static_cast<size_t>(Model().m_map_row * Model().m_map_col));
  // A restart keeps game 3 as the saved game; going home, further down, sets it back to 0.
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 3);

  dialog = pause();
  ASSERT_NE(dialog, nullptr);
  leave(dialog->m_btn_home);
  EXPECT_TRUE(Screen().m_maps.empty());
  EXPECT_TRUE(Screen().m_boards.empty());
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);
  EXPECT_NE(std::find(pages.begin(), pages.end(), "main:0"), pages.end());
}

TEST_F(G00301Test, TheHintButtonDrawsTheLowestWrongColourOrOpensTheShop) {
  ListenToPageClicks();
  Open(30002);
  engine::Node* hint = Screen().node()->Find("tools/btn_hint");
  ASSERT_NE(hint, nullptr);
  // A hint costs 100, so 150 pays for one and leaves 50. The second tap cannot be paid: the
  // balance stays at 50 and the shop page opens.
  SetDiamonds(150);
  TapCentre(*hint);
  EXPECT_EQ(GM::GetInstance().Diamond(), 50);
  const std::vector<int> path = Path(30002, 1);
  EXPECT_TRUE(Model().CheckIsConnected(*Model().GetNode(path.front())));
  // The end point the route starts from gets no piece, while every later cell, the far end point
  // included, gets one.
  EXPECT_EQ(Screen().m_blocks.size(), path.size() - 1);

  TapCentre(*hint);
  EXPECT_EQ(GM::GetInstance().Diamond(), 50);
  EXPECT_NE(std::find(pages.begin(), pages.end(), "shop:0"), pages.end());
}

// Every shipped checkpoint solved on screen, each by drags computed from its own map text.
TEST_F(G00301Test, EveryShippedCheckpointIsSolvedByDrags) {
  // One screen serves the whole loop; DestroyMap and StartNewGame swap the checkpoint on it, so
  // each pass also relies on the last one's teardown.
  Open(30001);
  int solved = 0;
  for (const TG00301& config : Configs::TG00301) {
    SCOPED_TRACE(config.ID);
    Model().DestroyMap();
    ASSERT_TRUE(Model().StartNewGame(config.ID));
    Frame();
    // The victory line is counted against this number, so exactly one win must be logged for each
    // checkpoint, neither missed nor repeated.
    const size_t before = LogLinesWith("Congratulations on your victory");
    for (const std::vector<int>& path : Solution(config)) DrawThrough(path);
    EXPECT_EQ(LogLinesWith("Congratulations on your victory"), before + 1);
    EXPECT_FALSE(Screen().m_isCanClick);
    solved += Screen().m_isCanClick ? 0 : 1;
    engine::DevLog::ClearRecent();
  }
  // A fixed total, because an empty or shortened table would otherwise pass the loop without a
  // single failure.
  EXPECT_EQ(solved, 300);
}

}  // namespace
}  // namespace trio::testing
