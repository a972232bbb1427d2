#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
class THb_TabBtn;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// The stage window: missions (mode 3), battle information (mode 2), the
// teleport page (mode 1) and the instance page (mode 4), each a page window
// laid over it. Two exist: BattleStageForm and StageForm.
class THb_StageForm : public TFq_Form {
 public:
  enum TMode : uint8_t { kTeleport = 1, kBattleInfo = 2, kMissions = 3, kInstance = 4 };

  static constexpr int32_t kWidth = 395;
  static constexpr int32_t kHeight = 486;
  static constexpr int32_t kInfoWidth = 319;
  static constexpr int32_t kInfoHeight = 430;
  // The victory claim costs this many points.
  static constexpr int32_t kVictoryPoints = 100;

  THb_StageForm();
  ~THb_StageForm() override;

  uint8_t Mode = kBattleInfo;

  // Created in this order; the first lies on top.
  THb_TabBtn* MissionTab = nullptr;
  THb_TabBtn* InstanceTab = nullptr;
  THb_TabBtn* InfoTab = nullptr;  // never shown
  THb_TabBtn* SpareMissionTab = nullptr;
  THb_TabBtn* SpareInstanceTab = nullptr;
  THb_TabBtn* VictoryButton = nullptr;  // nothing offers it yet
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CornerCloseButton = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  void ToggleVisible();
  bool IsBattleInfoShown() const;
  void ShowMissionTab();
  void ShowInfoTab();
  void ShowInstanceTab();
  void ClaimVictory();

 private:
  // The page of the mode in front again; with HideOthers the other pages of
  // the window go first.
  void ShowPageOfMode(bool HideOthers, bool ShowPage);
};

extern THb_StageForm* BattleStageForm;
extern THb_StageForm* StageForm;

// A tab button's pressed look, kept while the mouse is away.
void SetTabPressed(TFq_FixedButton& Tab, bool Pressed);

// The close-everything routines and the scene change: the stage window, its
// pages, the help-mode window and the test panel.
void HideStageWindows();

// The stage window, its pages and the auxiliary windows of the loading
// routine.
void RegisterWindowClasses_stage(registration::WindowRegistry& Factories);
// The test panel's and the pages' requests; the loading picture (88/8) and
// the end of the help mode (88/9).
void RegisterStageMessages(net::Dispatcher& Handlers, net::Composer& Builders);
