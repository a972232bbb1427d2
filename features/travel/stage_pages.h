#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/forms/form.h"

class TFq_FixedButton;
class THb_SelectText;
class THb_StageForm;
class THb_TabBtn;

// The stage pages: windows without a picture, laid exactly over their stage
// window and in front of it.
namespace stage_page {
// Takes the stage window's rectangle when it differs from the page's.
void AlignTo(TFq_Form& Page, const TFq_Form* Stage);
}  // namespace stage_page

// The running battle's win and lose conditions, over BattleStageForm (or over
// StageForm while that one shows them).
class THb_Stage_Info_BattleSubForm : public TFq_Form {
 public:
  THb_Stage_Info_BattleSubForm();
  ~THb_Stage_Info_BattleSubForm() override;

  // The stage window the page lies over; BattleStageForm when none is set.
  THb_StageForm* Owner = nullptr;

  void Show() override;
  void Paint() override;

  // The two blocks of lines as the page draws them; empty outside a battle.
  void ConditionBlocks(std::vector<std::string>& Win, std::vector<std::string>& Lose) const;

 private:
  THb_StageForm* Stage() const;
};

// A paged list of destinations, each with a picture, and the teleport
// request (88/10).
class THb_Stage_Info_TeleportSubForm : public TFq_Form {
 public:
  static constexpr int32_t kRowsPerPage = 5;

  THb_Stage_Info_TeleportSubForm();
  ~THb_Stage_Info_TeleportSubForm() override;

  int32_t Page = 1;
  int32_t PageCount = 1;
  int32_t Selected = -1;  // 1-based destination, -1 none
  int32_t Chosen = 0;     // the destination of the pending question
  int32_t PictureIndex = -1;
  // 1-based (index 0 unused).
  std::vector<std::string> Destinations{std::string()};
  std::vector<int32_t> Pictures{-1};
  int32_t Count = 0;

  THb_SelectText* List = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* TeleportButton = nullptr;

  void Show() override;
  void Paint() override;

  // A new list: texts and picture indices (-1 none) in order; a picture list
  // shorter than the texts leaves the rest without one.
  void SetDestinations(const std::vector<std::string>& Texts, const std::vector<int32_t>& Pics);
  void PrevPage();
  void NextPage();
  // The list's row rules (row 0-based on the shown page).
  void ClickRow(int32_t Row);
  void DblClickRow(int32_t Row);
  void AskTeleport();
  void Teleport();
  // "Port to <first word and its blank>It cost 1 Point. Are you sure?"
  static std::string Question(const std::string& Destination);
  std::string PageText() const;

 private:
  void RebuildRows();
  void Select(int32_t Destination, bool WithPicture);
  void ClearSelection();
};

// The instance page: three sub-tabs, page arrows and a create button.
class THb_Stage_DupSubForm : public TFq_Form {
 public:
  enum TSubTab : uint8_t { kInfoTab = 0, kMemberTab = 1, kChooseTab = 2 };

  THb_Stage_DupSubForm();
  ~THb_Stage_DupSubForm() override;

  bool Unlocked = false;  // nothing sets it: only the choose tab answers
  std::array<THb_TabBtn*, 3> SubTabs{};
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* CreateButton = nullptr;

  void Show() override;
  void PressSubTab(TSubTab Tab);
  TSubTab PressedSubTab() const;
};

extern THb_Stage_Info_BattleSubForm* StageBattlePage;
extern THb_Stage_Info_TeleportSubForm* StageTeleportPage;
extern THb_Stage_DupSubForm* StageDupPage;
