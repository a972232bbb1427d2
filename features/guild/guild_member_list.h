#pragma once
// The guild member list: five member-table entries a page with name,
// contribution, level, presence and the task-master and army-type marks;
// the leader's and vice leaders' buttons on the rows (hand over, appoint or
// remove a vice, expel, the member command window) and the own presence
// choice.

#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

class TFq_ArmyList : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 290;
  static constexpr int32_t kHeight = 418;
  static constexpr int32_t kRows = 5;
  static constexpr int32_t kRowStep = 58;
  // The row buttons' kinds.
  static constexpr int32_t kHandOver = 0, kVice = 1, kExpel = 2, kCommand = 3;

  TFq_ArmyList();

  uint8_t Page = 0;
  uint8_t ClickedRow = 0;
  std::array<uint8_t, kRows> RowOnline{};
  std::array<uint8_t, kRows> RowArmyType{};  // 0 none, 1..4
  bool StateMenuOpen = false;
  uint8_t TextStyle = 0;
  // The member a row question is about, taken when it is asked: the table
  // may move before the answer.
  uint32_t QuestionTarget = 0;

  std::array<TFq_FixedButton*, 4> StateButtons{};
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  // [row][kind]
  std::array<std::array<TFq_FixedButton*, 4>, kRows> RowButtons{};

  void SetColor(uint32_t Colour) override;
  void Paint() override;
  void Show() override;
  void ToggleVisible();

  void Refresh();
  void NextPage();
  void PreviousPage();
  void RowButtonClick(int32_t Tag);
  void StateButtonClick(int32_t N);
  // The member-table entry of a row on the current page.
  int32_t EntryOfRow(int32_t Row) const { return kRows * Page + Row; }

 private:
  void Ask(const std::string& Question, void (*Send)(uint32_t));
};

extern TFq_ArmyList* ArmyList;

// The member's army type: the first of the marks 1..4 set, else 0.
uint8_t GuildMemberArmyType(int32_t Entry);

void RegisterWindowClasses_armyList(registration::WindowRegistry& Factories);
