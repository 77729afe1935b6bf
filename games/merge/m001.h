// The number-merge game's rules: a 5 x 5 board of numbers, the queue of the five numbers the
// player places next, the score, the heart bonus and the armed prop. A placement adds a number
// to a cell; three or more side-connected equal cells collapse into one raised by 1, the board
// falls and refills, and chains follow. The model saves after every step and tells the play
// screen through its events; the screen animates each step and then calls the next one.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_list.h"
#include "games/common/board_types.h"
#include "games/common/prop_prices.h"

namespace engine {
class Node;
}

namespace trio {

class G00101;

class M001 {
 public:
  static constexpr int CONSTANT_MAP_ROW = 5;
  static constexpr int CONSTANT_MAP_COL = 5;
  static constexpr int CONSTANT_CELL_WIDTH = 120;
  static constexpr int CONSTANT_CELL_HEIGHT = 120;
  static constexpr int kCellCount = CONSTANT_MAP_ROW * CONSTANT_MAP_COL;
  static constexpr int kSlotCount = 5;
  // The highest number a cell holds: placements and merges stop there. Far above anything a
  // game reaches, it keeps the scores, experience and tile texts of a cell in bounds.
  static constexpr int kMaxNumber = 999;
  // The score grows in tens and stops at the last ten a 32-bit integer holds.
  static constexpr int kMaxScore = 2147483640;
  // Diamond cost of props 1 (bomb), 2 (hammer) and 3 (star), by id - 1.
  static constexpr std::array<int, 3> COMMON_CONFIG_PROP = ::trio::COMMON_CONFIG_PROP;
  // The board of the first game, while its guide is pending, in index order.
  static constexpr std::array<int, kCellCount> kTutorialBoard = {4, 1, 1, 5, 5, 1, 3, 2, 4, 2, 3, 2, 1,
                                                                 2, 1, 3, 2, 1, 2, 3, 5, 4, 5, 3, 2};

  using Board = std::array<std::array<int, CONSTANT_MAP_COL>, CONSTANT_MAP_ROW>;  // [row][col]
  using Queue = std::array<int, kSlotCount>;

  // The model registers itself as the single instance while it lives.
  M001();
  ~M001();
  M001(const M001&) = delete;
  M001& operator=(const M001&) = delete;
  // nullptr while no play screen holds a model.
  static M001* GetInstance();

  // The first showing of the screen: resumes the saved game or deals a new one.
  void Start();
  void StartNewGame();
  // Board half and queue half of the start, each on its own.
  void LoadMapData();
  void LoadBlood();

  // ---- moves; each saves, and raises its event when there is something to animate
  // Resolves a placement on `index` after the screen added the placed number to it.
  void Delete(int index);
  // Lets every column fall and refills the emptied cells.
  void Down();
  // The next merge of a chain (the first group met from cell 24 down), else the heart.
  void AutoDelete();
  // Applies the armed prop at `idx`: the emptied cells (none when nothing was applied).
  std::vector<int> Use(int idx);
  // Adds 1 to a cell with the smallest number when a heart is pending.
  void UseHeart();

  // ---- the queue
  // One draw into the first empty slot: that slot, or -1 for a full queue.
  int AddLife();
  // Takes slot 0 and shifts the others down; 0 for an empty queue.
  int GetBlood();
  bool IsGameOver() const;
  void FillLife(bool isNewGame);
  void InitBlood();
  // The stored queue into the slots; false (slots left empty) when the text is not a queue.
  bool LoadLocalLife();
  // The slot the last merge drew its new number into, handed out once; -1 when none.
  int TakeNewLifeSlot();
  // One weighted draw from the number table; may give 0.
  int RandomBlood();
  // A non-zero draw (1 when the table has nothing drawable).
  int RandomNonZeroBlood();

  // ---- board
  // The largest cell value, at least 1.
  int GetMapMaxNumber() const;
  // The merge group of `idx`: `idx` first, then depth-first left, right, down, up.
  std::vector<int> GetDeletList(int idx) const;
  void FillDeleteList(std::vector<int>& list, int idx) const;
  // Adds `value`, keeping the cell within 0..kMaxNumber. Positions outside the board are ignored.
  void AddNumber(int index, int value);
  void AddNumber(int row, int col, int value);
  // 0 outside the board.
  int GetNumber(int index) const;
  int GetNumber(int row, int col) const;
  void setNumber(int index, int value);
  void setNumber(int row, int col, int value);

  static int GetIndex(int row, int col) { return col + row * CONSTANT_MAP_COL; }
  static int GetRow(int index) { return index / CONSTANT_MAP_COL; }
  static int GetCol(int index) { return index % CONSTANT_MAP_COL; }
  static bool IsIndex(int index) { return index >= 0 && index < kCellCount; }
  static int GetLeftIdx(int row, int col) { return col - 1 >= 0 ? GetIndex(row, col) - 1 : -1; }
  static int GetRightIdx(int row, int col) {
    return col + 1 < CONSTANT_MAP_COL ? GetIndex(row, col) + 1 : -1;
  }
  static int GetUpIdx(int row, int col) { return row + 1 < CONSTANT_MAP_ROW ? GetIndex(row, col) + 5 : -1; }
  static int GetDownIdx(int row, int col) { return row - 1 >= 0 ? GetIndex(row, col) - 5 : -1; }

  // ---- saving
  void SaveGame();
  // The board and queue texts in their stored forms.
  std::string MapText() const;
  std::string LifeText() const;
  // A stored board text: 25 cells of 0..kMaxNumber; nullopt for anything else.
  static std::optional<Board> ParseMap(std::string_view text);
  // A stored queue text: five slots, numbers the number table draws (or the 1s of a new game)
  // followed by empty slots; nullopt for anything else.
  static std::optional<Queue> ParseLife(std::string_view text);
  // Whether the stored guide flag of the first game says done; a value other than 0 or 1
  // reads as not done.
  bool IsGuideDone();

  // ---- the board-tile pool, the only widgets the model touches
  // A tile from the pool (or a new one from "Prefabs/G00101"), shown, initialised with
  // (number, idx) and attached to `parent`.
  G00101* CreateBlock(int number, int idx, engine::Node* parent);
  // Hides the tile, stops its animations and fade, removes its tap handler and keeps it for
  // reuse (never twice).
  void FreeBlock(G00101* obj);
  std::deque<G00101*> m_blockPool;

  // Adds n * 10 to the score and keeps the best score and its records.
  void AddScore(int n);

  // ---- properties
  bool IsPlaying() const { return isPlaying; }
  void SetIsPlaying(bool value) { isPlaying = value; }
  int FinishCount() const { return m_finishCount; }
  void SetFinishCount(int value) { m_finishCount = value; }
  int Score() const { return m_score; }
  void SetScore(int value) { m_score = value; }
  int MaxScore() const { return m_maxScore; }
  void SetMaxScore(int value) { m_maxScore = value; }
  const Board& Map() const { return map; }
  const Queue& BloodList() const { return bloodList; }
  int CurPropId() const { return m_curPropId; }
  void SetCurPropId(int value) { m_curPropId = value; }
  int HeartIndex() const { return m_heartIndex; }
  void SetHeartIndex(int value) { m_heartIndex = value; }

  std::mt19937 rd;
  bool isPlaying = false;
  int m_finishCount = 0;
  int m_score = 0;
  int m_maxScore = 0;
  std::function<void(G00101*)> DoClickBlock;               // a board tile was tapped
  std::function<void()> DoFillLife;                        // a continue refilled the queue
  std::function<void()> OnRandomHeartHandle;               // a heart appeared on HeartIndex
  std::function<void(int)> OnUseHeartHandle;               // the heart was spent on this cell
  std::function<void(engine::Node*)> OnClickReturnHandle;  // the game list's return button
  Board map{};
  Queue bloodList{};
  int m_curPropId = 0;
  int m_heartIndex = -1;
  int m_newLifeSlot = -1;
  EventList<> DoRefreshHandle;                                                     // a new game
  EventList<const std::vector<int>&, int> DoDeleteHandle;                          // group, target
  EventList<const std::vector<sDropData>&, const std::vector<int>&> DoDropHandle;  // moves, refills
  EventList<int> DoCompMaxNumber;  // a new all-time highest number of 6 or more

 private:
  // A merge group at rest: at least three cells.
  static constexpr size_t kMinGroup = 3;

  struct SortMap {
    int idx = 0;
    int number = 0;
  };

  // Collapses `list` into `index`, or only saves for a group too small to merge.
  void ApplyDelete(const std::vector<int>& list, int index);
  // The rules of one merge: the target grows by 1, every other cell scores and empties, the
  // records count, a new number enters the queue and a heart may be rolled. The new all-time
  // highest number it made when that is worth announcing, else 0.
  int Collapse(const std::vector<int>& list, int index);
  // The target of the next chain merge (the first group met from cell 24 down), -1 for none.
  int NextChainTarget() const;
  // True when a heart was rolled onto `index`.
  bool RollHeart(int index);
  // The cell a heart's +1 goes to: one with the smallest number.
  int HeartCell() const;
  void ClearMap();
  // Deals a board: the tutorial board while the guide is pending, else one without groups.
  void DealMap();
  // A fresh game in place of a saved one that cannot be read.
  void DealNewGame();
  // Lets the cells a resumed board left empty fall and refill, without raising anything.
  void SettleMap();
  // Carries a game saved part-way through a move (cells emptied by a merge or a prop, a chain
  // not yet run, a heart not yet spent) to where that move comes to rest, without raising
  // anything: the screen is built from the result.
  void CompleteMove();
  // The saved board and queue, each reported (with what follows) when it cannot be used.
  std::optional<Board> ReadSavedMap(std::string_view outcome = "a new game is dealt");
  std::optional<Queue> ReadSavedLife(std::string_view outcome = "a new game is dealt");
  // The stored score and best score of game 1; an impossible one reads as 0.
  int ReadScore();
  int ReadMaxScore();
  // One developer-log line for a stored value this model cannot use, once per key.
  void ReportStored(std::string_view key, std::string_view text, std::string_view outcome);
  // Moves and refills of one fall, the board changed accordingly.
  void Fall(std::vector<sDropData>& moves, std::vector<int>& refills);
  int RandomCell();
  static void PlayEffect(std::string_view id);

  // Keys whose stored value was reported as impossible.
  std::set<std::string, std::less<>> m_reported;

  static M001* m_instance;
};

}  // namespace trio
