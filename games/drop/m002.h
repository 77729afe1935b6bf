// The column-drop game's rules: a board of 7 rows and 5 columns whose numbers hang from the
// top row. A shot fills a column's landing cell, equal neighbours collapse into it with a
// higher power of two, the columns are packed against the top again and further merges follow
// as a chain. The model saves after every step and tells the play screen through its events;
// the screen animates each step and then calls the next one. It never touches a widget.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/event_list.h"
#include "games/common/board_types.h"

namespace engine {
class Node;
}

namespace trio {

class G00201;

class M002 {
 public:
  static constexpr int kGameId = 2;
  static constexpr int CONSTANT_MAP_ROW = 7;
  static constexpr int CONSTANT_MAP_COL = 5;
  static constexpr float CONSTANT_CELL_WIDTH = 110.0f;
  static constexpr float CONSTANT_CELL_HEIGHT = 110.0f;
  static constexpr int kCellCount = CONSTANT_MAP_ROW * CONSTANT_MAP_COL;
  static constexpr int kTopRow = CONSTANT_MAP_ROW - 1;
  // The slot of bloodList that holds the next number.
  static constexpr int kNextSlot = 2;
  static constexpr int kSlotCount = 5;
  // Doubling stops here, so a long run of merges can never overflow a cell.
  static constexpr int kMaxNumber = 1 << 30;
  // Numbers of the guide's shots.
  static constexpr int kGuideNumber = 2;
  // Scores grow by tens; this is the largest of them a 32-bit integer holds.
  static constexpr int kMaxScore = 2147483640;
  // The descent moves the board frame down from y 0 and ends the game once the board reaches the
  // end line, a board's height (7 cells) down; a chain that runs meanwhile may carry it a little
  // further, never a whole cell.
  static constexpr float kLowestBoardY = -(CONSTANT_MAP_ROW + 1) * CONSTANT_CELL_HEIGHT;

  // The model registers itself as the single instance while it lives.
  M002();
  ~M002();
  M002(const M002&) = delete;
  M002& operator=(const M002&) = delete;
  // nullptr while no play screen holds a model.
  static M002* GetInstance();

  // The first showing of the screen: restores the saved game or prepares a new one.
  void Start();
  void StartNewGame();

  // Shoots the next number into column `col`: the landing row, or -1 and nothing changes for
  // a full column, a column that does not exist or no next number yet.
  int AddBock(int col);
  // Resolves the landing cell of a shot: merges its group, or reports a shot without a merge.
  void Delete(int index);
  // Packs every column against the top row.
  void Down();
  // The next merge of a chain; when none is left, a coin may appear.
  void AutoDelete();
  // Empties the cells of prop `id` touched at `idx` and saves; the emptied indices.
  std::vector<int> Use(int idx, int id);
  void RandomCoinPosition();

  // ---- the next number
  int AddLife();
  int GetBlood() const;
  int RandomBlood();
  void InitBlood();
  void FillLife();

  void FinishGuide();
  int GetMapMaxNumber() const;

  // ---- saving and restoring
  void SaveGame();
  // The stored board; false (board untouched) when the text is not a board of this game.
  bool LoadLocalData();
  // The stored next-number slots; false (slots untouched) when the text is not this game's.
  bool LoadLocalLife();
  // The saved next number when a finished guide and a saved game of this game allow it (a damaged
  // one is logged), otherwise a new one.
  void LoadBlood();
  // Empties the board, then resumes this game's saved game when a finished guide allows it and
  // every stored value of it is one the game can reach, finishing the move it was saved in;
  // otherwise prepares a new game (a damaged save is logged). Sets the score and the record.
  // True when the saved game was resumed.
  bool LoadMapData();

  // ---- cells; an index or position outside the board reads 0 and is not written
  int GetNumber(int row, int col) const;
  int GetNumber(int index) const;
  void setNumber(int row, int col, int value);
  void setNumber(int index, int value);
  // Adds `value`, clamping the result at 0.
  void AddNumber(int index, int value);
  void AddNumber(int row, int col, int value);

  static int GetIndex(int row, int col) { return row * CONSTANT_MAP_COL + col; }
  static int GetRow(int index) { return index / CONSTANT_MAP_COL; }
  static int GetCol(int index) { return index % CONSTANT_MAP_COL; }
  static bool IsIndex(int index) { return index >= 0 && index < kCellCount; }
  static int GetLeftIdx(int row, int col) { return col >= 1 ? GetIndex(row, col) - 1 : -1; }
  static int GetRightIdx(int row, int col) { return col <= 3 ? GetIndex(row, col) + 1 : -1; }
  static int GetUpIdx(int row, int col) { return row <= 5 ? GetIndex(row, col) + 5 : -1; }
  static int GetDownIdx(int row, int col) { return row >= 1 ? GetIndex(row, col) - 5 : -1; }

  // The cells 4-connected to `idx` through equal numbers, `idx` first; empty for an empty cell.
  std::vector<int> GetMergeGroup(int idx) const;
  // Collapses `list` into `target`; a group of one cell only saves.
  void Merge(const std::vector<int>& list, int target);
  void AddScore(int n);

  // The board and slot texts in their stored forms.
  std::string MapText() const;
  std::string LifeText() const;

  // ---- the tile pool, the only widgets the model touches
  // A tile from the pool (or a new one from "Prefabs/G00201"), shown, initialised with
  // (number, idx) and attached to `parent`, keeping its local placement.
  G00201* CreateBlock(int number, int idx, engine::Node* parent);
  // Hides the tile, stops its animations and keeps it for reuse (never twice).
  void FreeBlock(G00201* obj);
  std::deque<G00201*> m_blockPool;

  int m_score = 0;
  int m_maxScore = 0;
  std::mt19937 rd;
  bool isPlaying = false;
  bool m_isStart = false;
  bool m_isPuase = false;
  bool m_isGameOver = false;
  bool m_isFinishGuide = false;
  int m_coinIndex = -1;
  int m_finishCount = 0;
  EventList<engine::Node*> DoClickBlock;  // a board tile touched while a prop is selected
  EventList<> DoVedioRefresh;             // the player earned a continue
  std::function<void(engine::Node*)> OnClickReturnHandle;
  std::function<void()> OnRandomCoinHandle;                               // a coin has been placed
  std::array<std::array<int, CONSTANT_MAP_COL>, CONSTANT_MAP_ROW> map{};  // map[row][col]
  std::vector<int> bloodList;
  int m_curPropId = 0;
  EventList<> DoRefreshHandle;                                                     // a new game
  EventList<const std::vector<int>&, int> DoDeleteHandle;                          // group, target
  EventList<const std::vector<sDropData>&, const std::vector<int>&> DoDropHandle;  // moves, (none)
  EventList<> DoNullDelete;                                                        // a shot, no merge
  EventList<int> DoCompMaxNumber;  // a new all-time highest number above 64

 private:
  void FillMergeGroup(int idx, std::vector<int>& list) const;
  // The first empty cell of `col` from the top row down, -1 for a full column.
  int LandingIndex(int col) const;
  // Writes the merged number and scores the absorbed cells with their progress; the merged
  // number when it is a new all-time highest, else 0.
  int Collapse(const std::vector<int>& list, int target);
  // Moves every number of a column up against the top row; the moves in the screen's order.
  std::vector<sDropData> PackColumns();
  // The cell the chain merges into next, -1 when no group is left.
  int ChainTarget() const;
  // ---- resuming (games/drop/m002_resume.cpp)
  bool ResumeSavedGame();
  // The rest of the move a game was saved in: packs and chains until nothing is left to merge.
  void CompleteMove();
  bool ReadGuideFlag() const;
  // The stored record, checked against the score it must not lie below.
  int ReadRecord(int score) const;
  // Puts a stored board position the descent never reaches back at the start.
  void CheckSavedPosition() const;
  bool IsNextNumber(int value) const;
  static bool IsScore(int value) { return value >= 0 && value <= kMaxScore && value % 10 == 0; }
  void ClearMap();
  // A fresh generator and the stored board position back at its start.
  void PrepareNewGame();
  // A number for the next-number slot: 2 during the guide, a draw afterwards.
  int NextNumber();
  static bool IsBoardNumber(int value);

  static M002* g_instance;
};

}  // namespace trio
