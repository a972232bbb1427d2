#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/forms/form.h"

class THb_SelectText;
class TFq_FixedButton;
class TFq_Memo;

namespace registration {
class WindowRegistry;
}

// The stage window's mission page: the story line and the side missions of
// the mark table, the selected mission's step text and place, and the guide
// (88/11) and teleport (88/18) requests.
class THb_Stage_MissionSubForm : public TFq_Form {
 public:
  static constexpr int32_t kRows = 10;
  // Words 1..100 hold the record of each main order; the two after them
  // the number of main missions and the entries counted for paging.
  static constexpr size_t kMainOrders = 100;
  static constexpr size_t kMainCountWord = 101;
  static constexpr size_t kMainPagedWord = 102;

  THb_Stage_MissionSubForm();
  ~THb_Stage_MissionSubForm() override;

  bool MainListShown = true;
  bool Prepared = false;  // the main list was built since the last ShowMissionTab
  int32_t MainSelected = -1;
  int32_t SideSelected = -1;

  std::array<uint16_t, 104> MainIndex{};
  std::vector<uint16_t> SideMissions;  // records of the side missions, in order
  int32_t MainPage = 1;
  int32_t MainPageCount = 0;
  int32_t SidePage = 1;
  int32_t SidePageCount = 0;

  THb_SelectText* MainList = nullptr;
  THb_SelectText* SideList = nullptr;
  TFq_Memo* MainText = nullptr;
  TFq_Memo* SideText = nullptr;
  TFq_FixedButton* LeftArrow = nullptr;
  TFq_FixedButton* RightArrow = nullptr;
  TFq_FixedButton* MainTab = nullptr;
  TFq_FixedButton* SideTab = nullptr;
  TFq_FixedButton* GroupButton = nullptr;
  TFq_FixedButton* TeleportButton = nullptr;
  TFq_FixedButton* GuideButton = nullptr;
  TFq_FixedButton* QuestTreeButton = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  void ShowMainList();
  void ShowSideList();
  void FillSideList();
  void PageBack();
  void PageForward();
  void Guide();
  void AskTeleport();
  void TeleportToMission();
  void LookForGroup();
  void ShowQuestTree();

  // The list rules: a release over a row selects (or deselects) its
  // mission; a double click selects it and guides there.
  void SelectMission(int32_t Row);
  void DoubleClickMission(int32_t Row);

  // The index of the main missions and the list of the side missions, from
  // the mark table.
  void BuildMissionIndex();
  // "page / count" of the shown list.
  std::string PageText() const;
  // The selected mission's place ("name X：x Y：y"), empty when the shown
  // list has no selected mission with a place.
  std::string LocationText() const;

 private:
  THb_SelectText& ShownList() const;
  int32_t& ShownSelected();
  int32_t ShownPage() const;
  // The mark record of the shown list's selected mission, 0 when none or
  // when it has no place.
  uint32_t SelectedMissionWithPlace() const;
  // The main page's rows; Back is the left arrow's way (no next-available
  // row) and OwnId tests progress by the mission's own id rather than its
  // completion record's.
  void FillMainPage(bool OwnId, bool Back);
  void CountMainEntries();
  void FillSidePage(bool Filtered);
  bool GuideOrTeleportRefused() const;
  void SendForSelected(uint8_t Minor);
};

extern THb_Stage_MissionSubForm* StageMissionPage;

void RegisterWindowClasses_stageMission(registration::WindowRegistry& Factories);
