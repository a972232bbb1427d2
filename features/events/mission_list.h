#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

// One quest button of a quest-list tab: where it sits and what must be done
// before it opens.
struct TMissionRow {
  uint16_t QuestId = 0;  // header id; 0 = an empty row
  uint8_t Page = 0;
  uint8_t Column = 0;  // 1..3
  uint8_t Row = 0;     // 1..9
  std::array<uint16_t, 4> Prerequisites{};
  uint16_t RouteId = 0;
  uint8_t Level = 0;
  bool GroupIcon = false;  // read from the story tab's file only
};

// A layout table: rows 1..Count (row 0 unused). Count is the number of data
// lines read, so rows that failed to parse still count.
struct TMissionTable {
  std::vector<TMissionRow> Rows{1};
  uint16_t Count = 0;
  const TMissionRow& Row(uint16_t n) const;  // an empty row outside 1..Count
};

// One connector piece (or a run of them) on a page of a tab.
struct TMissionLine {
  int32_t Piece = 0;  // picture "Icon_Arrow_" + Piece; 0 = empty record
  uint8_t Count = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Page = 0;
  uint8_t Tab = 0;  // 1 story, 2 mission, 3 mini-mission
};

enum class TQuestState : uint8_t { Available, Locked, Done };

// Reading stops at the first line that does not parse or lies beyond the
// capacity; the story tab's file has an eleventh field, the group icon.
TMissionTable ParseMissionList(std::string_view text, uint16_t capacity, bool readsGroupIcon);
// At most 4,000 records of 15 bytes; a cut last record is dropped.
std::vector<TMissionLine> ParseMissionLines(std::span<const uint8_t> bytes);

// The quest list window. The layout tables, the connector lines and the
// story chain are built once by its constructor, after the mark table has
// loaded; the quest states are judged from the local player's flag set on
// every use, so nothing needs refreshing when the server changes them.
class THv_MissionList : public TFq_FixedForm {
 public:
  static constexpr uint16_t kStoryCapacity = 100;
  static constexpr uint16_t kTable1Capacity = 100;
  static constexpr uint16_t kTable2Capacity = 200;
  static constexpr uint16_t kTable3Capacity = 500;
  static constexpr uint16_t kLineCapacity = 4'000;
  static constexpr int32_t kWidth = 617;
  static constexpr int32_t kHeight = 600;

  THv_MissionList();
  ~THv_MissionList() override;

  void LoadMissionList();
  void LoadMissionList2();
  void LoadMissionList3();
  void LoadMissionLines();
  void BuildStoryChain();

  // The completion bit of mark record headerIndex + 1; false where that
  // record lies past the table.
  bool QuestIsDone(uint32_t headerIndex) const;
  bool AllGroupQuestsDone() const;
  // The completion id of the next story quest to do, or 0.
  uint16_t NextStoryQuest() const;
  bool IsQuestLocked(uint16_t questId) const;

  TQuestState StoryState(uint16_t position) const;  // 1..StoryCount
  TQuestState RowState(const TMissionRow& row) const;

  void Show() override;
  void Paint() override;
  void ResetPages();
  void SelectTab(uint8_t ATab);
  void PrevPage();
  void NextPage();
  void LastPage();
  void FirstPage();
  void QuestButtonClick(int32_t QuestId);
  // Opens the detail window on a quest with the route of its row on the
  // current tab; an id the mark table lacks opens nothing.
  void ShowQuestDetail(uint16_t QuestId, bool LfgAllowed);
  // Once every story quest is done: this window gives way to the review
  // window.
  void ReviewClick();
  // The grid button of column c (1..3), row r (1..9); null outside.
  TFq_FixedButton* GridButton(int32_t c, int32_t r) const;

  uint8_t Tab = 1;  // 1 story, 2 mission, 3 mini-mission
  uint8_t Page = 1;
  uint8_t PageCount = 1;
  bool AllDone = false;
  std::array<TFq_FixedButton*, 40> Grid{};  // c * 10 + r
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* LastButton = nullptr;
  TFq_FixedButton* FirstButton = nullptr;
  TFq_FixedButton* StoryTab = nullptr;
  TFq_FixedButton* MissionTabDown = nullptr;
  TFq_FixedButton* MissionTabUp = nullptr;
  TFq_FixedButton* MiniTabDown = nullptr;
  TFq_FixedButton* MiniTabUp = nullptr;
  TFq_FixedButton* ReviewButton = nullptr;

  TMissionTable MissionList;                  // story tab
  TMissionTable MissionList2;                 // mission tab
  TMissionTable MissionList3;                 // mini-mission tab
  std::vector<TMissionLine> MissionLines{1};  // 1..LineCount
  uint16_t LineCount = 0;
  std::array<uint16_t, kStoryCapacity + 1> StoryIndex{};  // header record of each group
  uint16_t StoryCount = 0;

 private:
  bool PrerequisitesOrLevelLock(const TMissionRow& row) const;
  void BuildControls();
  void HideGrid();
  const TMissionTable& CurrentTable() const;
  void PaintStoryColumn(int32_t X, int32_t Y);
  void PaintRows(int32_t X, int32_t Y);
  void PaintLines(int32_t X, int32_t Y);
};

// The quest looks the quest list and the review window share: a grid button
// showing a quest (done or available), the locked plate with the name
// centred on it, and the arrow from the row above into a story row.
void ShowQuestButton(TFq_FixedButton& Button, uint16_t HeaderId, bool Done);
void PaintLockedQuest(int32_t CellX, int32_t CellY, const std::string& Name);
void PaintStoryArrow(int32_t X, int32_t CellY);

extern THv_MissionList* Hv_MissionList;

namespace registration {
class WindowRegistry;
}
void RegisterWindowClasses_missionList(registration::WindowRegistry& Factories);
