#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFollowNpc;

// A companion of the partner pages: its NPC id and element.
struct TCompanion {
  uint16_t NpcId = 0;
  uint8_t Element = 0;
};
// Companions 1..15 (0 unused).
extern const std::array<TCompanion, 16> kCompanions;

// A skill icon of the partner pages. Its Tag is the skill menu entry shown.
class TSkillTreeNpcView : public TFq_panel {
 public:
  explicit TSkillTreeNpcView(TFq_GrBasic* Parent = nullptr);
  uint8_t Level = 0;
  bool Confirmed = false;
  uint8_t PanelNo = 0;

  void Paint() override;
  void DblClick() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};

// Tab 6 of the skill tree pages: the skills of one of fifteen companions,
// with the levels the server sends (15/34) or the owned pet's own; in forget
// mode a click forgets a pet's skill grades (94/9).
class TSkillNpcViewForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 557;
  static constexpr int32_t kHeight = 502;

  TSkillNpcViewForm();
  ~TSkillNpcViewForm() override;

  uint8_t Page = 1;
  uint8_t Tab = 6;
  uint8_t Companion = 1;  // 1..15
  std::array<TSkillTreeNpcView*, 51> Learned{};
  std::array<TSkillTreeNpcView*, 51> Base{};
  std::array<TFq_FixedButton*, 7> TabButtons{};
  std::array<TFq_panel*, 7> TabMarks{};
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  // Rows 0..50 (an NPC record's byte 105) by innate skill column 1..6.
  std::array<std::array<int32_t, 7>, 51> Levels{};
  uint32_t PendingSkill = 0;
  uint32_t PendingPanel = 0;
  uint8_t PendingCard = 0;
  uint8_t PendingColumn = 0;
  uint8_t PendingPet = 0;

  void Paint() override;
  void Close() { Hide(); }
  // 15/34 (Payload from the minor on): [34][1] then 7-byte entries (row,
  // six levels). A row above 50 ends the reply with a range error; the rows
  // before it stay.
  void RevSkillPages(std::string_view Payload);
  void ShowWindow();
  void SelectPartnerTab();
  void SelectTab(uint8_t N);
  void PrevPartner();
  void NextPartner();
  void TabChanged();
  void BuildPartnerPage();
  void UpdateLevels();
  void ForgetSkill(uint32_t SkillIndex, uint32_t Panel);
  void ConfirmForgetLevel();
  void SendForget();
  void CancelForget() {}
  void ClearConfirmed();
  // The grade shown for a companion NPC's innate skill column (the level
  // table by the NPC's row); 0 outside the table.
  int32_t GradeOf(int32_t Row, int32_t Column) const;
  // A learned skill of the pet needs this skill (the forget label).
  bool HasDependants(uint16_t NpcId, uint16_t SkillId) const;

 private:
  bool Placed(int32_t Entry) const;
  void ClearTabs();
  const TFollowNpc* CompanionPet() const;
};

extern TSkillNpcViewForm* SkillNpcViewForm;
