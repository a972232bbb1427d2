/*
 * Runs the frame of the stage window: its tabs, its close buttons, its dragging, and the choice of
 * which page window lies over it. Mode holds that choice; ShowInfoTab and ShowMissionTab set it,
 * and ShowPageOfMode reads it to bring the matching page forward on mouse presses and moves. The
 * pages are separate windows reached through global pointers that may be null, so the frame hides
 * and shows them itself. The battle page can serve either stage window and records in Owner which
 * one showed it last, and a window hides it only when it counts as that owner.
 */
#include "features/travel/stage_form.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "features/travel/dup_mis_form.h"
#include "features/travel/stage_aux_forms.h"
#include "features/travel/stage_mission_page.h"
#include "features/travel/stage_pages.h"
#include "features/travel/stage_widgets.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

THb_StageForm* BattleStageForm = nullptr;
THb_StageForm* StageForm = nullptr;

namespace stage_form_detail {

// Dragging keeps the window on the 800 x 600 screen above the bottom band.
constexpr int32_t kSnap = 10;
constexpr int32_t kDockFloor = 550;
// The two edges are the screen limit and the dock floor less the snap distance: 800 - 10 = 790 and
// 550 - 10 = 540. Change them together with kSnap, or one side will snap from further away than
// the other.
constexpr int32_t kRightEdge = 790;
constexpr int32_t kScreenRight = 800;
constexpr int32_t kBottomEdge = 540;

bool InBattle() {
  return LocalPlayer && LocalPlayer->BattleRole != 0;
}

// Starts hidden and acts on the press, while the close buttons act on the release.
THb_TabBtn* Tab(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                int32_t h, std::function<void()> action) {
  auto* b = new THb_TabBtn(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  b->CloseSound = true;
  b->OnLeftDown = std::move(action);
  b->Visible = false;
  return b;
}

TFq_FixedButton* CloseButton(THb_StageForm* form, const char* picture, int32_t x, int32_t y,
                             int32_t w, int32_t h) {
  TFq_FixedButton* b = NewPictureButton(form, picture, x, y, w, h);
  b->CloseSound = true;
  // The handler keeps the bare form pointer, so the button must not outlive the form.
  b->OnLeftUp = [form] { form->Hide(); };
  return b;
}

void HidePage(TFq_Form* page) {
  if (page) page->Hide();
}

// The battle page lies over the stage window that showed it last.
bool BattlePageOver(const THb_StageForm* stage) {
  if (!StageBattlePage) return false;
  // With no owner recorded the page counts as BattleStageForm's, and StageForm then leaves it
  // alone.
  const THb_StageForm* owner = StageBattlePage->Owner ? StageBattlePage->Owner : BattleStageForm;
  return owner == stage;
}

}  // namespace stage_form_detail

void SetTabPressed(TFq_FixedButton& Tab, bool Pressed) {
  Tab.StayDown = Pressed;
  Tab.Look = Pressed ? 2 : 0;
}

THb_StageForm::THb_StageForm() {
  namespace d = stage_form_detail;
  ClassTag = "THb_StageForm";
  // The tabs overlap: this one covers x 141 to 227 and the instance tab starts at 206, so the
  // order of creation decides which takes the shared 21 pixels.
  MissionTab = d::Tab(this, "Btn_Mission_Tab", 141, 13, 86, 31, [this] { ShowMissionTab(); });
  InstanceTab = d::Tab(this, "Btn_Duplicate_Tab", 206, 13, 86, 31, [this] { ShowInstanceTab(); });
  InfoTab = d::Tab(this, "Btn_Infomation_Tab", 141, 13, 86, 31, [this] { ShowInfoTab(); });
  SpareMissionTab = d::Tab(this, "Btn_Mission_Tab", 141, 13, 86, 31, [this] { ShowMissionTab(); });
  SpareInstanceTab =
      d::Tab(this, "Btn_Duplicate_Tab", 206, 13, 86, 31, [this] { ShowInstanceTab(); });
  Mode = kBattleInfo;
  // Centred on the screen: at 800 x 600 the window starts at (800 - 395) / 2 = 202 and (600 - 486)
  // / 2 = 57.
  SetPicture("Form_StageInfo_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  SetBorders(0, 0, 0, 0);
  VictoryButton = d::Tab(this, "Btn_Victor", 120, 190, 90, 21, [this] { ClaimVictory(); });
  CloseButton = d::CloseButton(this, "Btn_Close_2", 207, 457, 67, 25);
  OkButton = d::CloseButton(this, "btn_ok_s", 126, 457, 67, 25);
  CornerCloseButton = d::CloseButton(this, "Btn_Close_s_1", 373, 23, 21, 17);
  Visible = false;
}

// Clears each pointer that still names this window, since the rest of the code relies on null
// checks. A battle page left without an owner falls back to BattleStageForm.
THb_StageForm::~THb_StageForm() {
  if (BattleStageForm == this) BattleStageForm = nullptr;
  if (StageForm == this) StageForm = nullptr;
  if (StageBattlePage && StageBattlePage->Owner == this) StageBattlePage->Owner = nullptr;
}

void THb_StageForm::Show() {
  if (PlayingOnInterserver()) return;
  // The base is shown before the mode is looked at, so battle information asked for outside a
  // battle is closed again at once by Hide. The teleport and instance modes get only the frame
  // here; their page follows from ShowPageOfMode on a press or a move over the window.
  TFq_Form::Show();
  if (Mode == kBattleInfo) {
    if (stage_form_detail::InBattle()) {
      ShowInfoTab();
    } else {
      Hide();
    }
  } else if (Mode == kMissions) {
    if (StageMissionPage) StageMissionPage->Prepared = false;
    ShowMissionTab();
  }
}

void THb_StageForm::Hide() {
  namespace d = stage_form_detail;
  if (Mode == kBattleInfo) {
    // The other stage window may be the one using the battle page, so it goes only if it lies over
    // this one.
    if (d::BattlePageOver(this)) d::HidePage(StageBattlePage);
  } else {
    d::HidePage(StageTeleportPage);
    d::HidePage(StageMissionPage);
    d::HidePage(StageDupPage);
  }
  TFq_Form::Hide();
}

void THb_StageForm::Paint() {
  TFq_Form::Paint();
  // The battle information closes itself when the battle ends.
  if (Visible && Mode == kBattleInfo && !stage_form_detail::InBattle()) Hide();
}

void THb_StageForm::ToggleVisible() {
  if (Visible) {
    Hide();
  } else {
    Show();
  }
}

bool THb_StageForm::IsBattleInfoShown() const {
  return Visible && Mode == kBattleInfo;
}

void THb_StageForm::ShowInfoTab() {
  for (THb_TabBtn* tab : {MissionTab, InstanceTab, InfoTab, SpareMissionTab, SpareInstanceTab}) {
    tab->Visible = false;
    SetTabPressed(*tab, false);
  }
  // Setting the picture also centres the smaller window again, so a dragged position is lost here.
  SetPicture("Form_StageInfo_2", (ScreenWidth - kInfoWidth) / 2, (ScreenHeight - kInfoHeight) / 2,
             kInfoWidth, kInfoHeight, false, 0, 0, 0, 0);
  // The buttons keep their distance from the edges of the smaller picture: 486 - 457 and 430 - 401
  // are both 29 from the bottom, and 395 - 373 and 319 - 297 are both 22 from the right.
  OkButton->SetPosition(90, 401);
  CloseButton->SetPosition(171, 401);
  CornerCloseButton->Left = 297;
  Mode = kBattleInfo;
  if (StageBattlePage) {
    // Ownership is taken before the page is shown, so BattlePageOver already answers for this
    // window.
    StageBattlePage->Owner = this;
    StageBattlePage->Show();
  }
}

void THb_StageForm::ShowMissionTab() {
  namespace d = stage_form_detail;
  SetTabPressed(*InfoTab, false);
  SpareMissionTab->Visible = false;
  SpareInstanceTab->Visible = false;
  InstanceTab->Visible = true;
  MissionTab->Visible = true;
  SetTabPressed(*MissionTab, true);
  VictoryButton->Visible = false;
  // The picture only: the size and the buttons stay where they are.
  PictureName = "Form_StageMission_1";
  PictureIndex = -1;
  Mode = kMissions;
  // Makes the mission page rebuild its list from page 1 with nothing selected; without this it
  // would keep its old state.
  if (StageMissionPage) StageMissionPage->Prepared = false;
  d::HidePage(StageDupPage);
  d::HidePage(StageTeleportPage);
  // The conditions this window showed go with its battle mode.
  if (d::BattlePageOver(this)) d::HidePage(StageBattlePage);
  if (StageMissionPage) StageMissionPage->Show();
}

void THb_StageForm::ShowInstanceTab() {
  VictoryButton->Visible = false;
  if (PlayingOnInterserver()) return;
  // Instances have their own window, so this one and its page close first, and they stay closed
  // even when DupMisForm is null.
  Hide();
  if (!DupMisForm) return;
  DupMisForm->Show();
  DupMisForm->OpenFromGroup();
}

// The battle test also guarantees that LocalPlayer is set for the line after it. Exactly 100
// points are enough, 99 are refused; nothing is deducted here, only the request is sent.
void THb_StageForm::ClaimVictory() {
  if (!stage_form_detail::InBattle()) return ShowTimedMessage("Use in battle only", 2000);
  if (LocalPlayer->MallPoints < kVictoryPoints) return ShowTimedMessage("Not enough point", 2000);
  if (FConnect) FConnect->Send(23, 168, 0);
}

void THb_StageForm::ShowPageOfMode(bool HideOthers, bool ShowPage) {
  namespace d = stage_form_detail;
  TFq_Form* page = nullptr;
  switch (Mode) {
    case kTeleport:
      if (HideOthers) {
        d::HidePage(StageDupPage);
        if (d::BattlePageOver(this)) d::HidePage(StageBattlePage);
        d::HidePage(StageMissionPage);
      }
      page = StageTeleportPage;
      break;
    case kBattleInfo:
      // The owner changes only when the page is really about to be shown, so a move elsewhere does
      // not take it from the other stage window.
      if (ShowPage && StageBattlePage) StageBattlePage->Owner = this;
      page = StageBattlePage;
      break;
    case kMissions:
      if (HideOthers) {
        d::HidePage(StageDupPage);
        d::HidePage(StageTeleportPage);
      }
      page = StageMissionPage;
      break;
    case kInstance:
      if (HideOthers) {
        d::HidePage(StageTeleportPage);
        d::HidePage(StageMissionPage);
      }
      page = StageDupPage;
      break;
    default:
      break;
  }
  if (ShowPage && page) page->Show();
}

// The mission page passes its own presses on to this method, so pressing the page also activates
// the window and brings the page back in front.
void THb_StageForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonDown(Shift, X, Y);
  SetActive(true);
  ShowPageOfMode(true, true);
}

void THb_StageForm::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  namespace d = stage_form_detail;
  // Shift is compared for equality, so the left button together with anything else does not move
  // the window.
  if (Shift == ssLeft && Grabbed) {
    Left = X - GrabX;
    Top = Y - GrabY;
    // A docked window snaps to the left and right edges, a free one to the top and bottom. For a
    // free window 486 high, a top of 54 puts the bottom at 540 and stays, while 55 gives 541 and
    // snaps the top to 550 - 486 = 64.
    if (Docked) {
      Top = std::min(Top, d::kDockFloor - BorderTop);
      if (Left < d::kSnap) Left = 0;
      if (Right() > d::kRightEdge) Left = d::kScreenRight - Width;
    } else {
      if (Top < d::kSnap) Top = 0;
      if (Bottom() > d::kBottomEdge) Top = d::kDockFloor - Height;
    }
  }
  // No button is down any more, so the drag is over; this move ends it without touching the pages.
  if (Shift == 0 && Grabbed) {
    Grabbed = false;
    return;
  }
  const TFq_HInputDevice* device = Handler ? Handler->Device() : InputDevice;
  // The cast tests the type of the object under the pointer, so either stage window counts; a null
  // object gives null and counts as not over.
  const bool overStage = device && dynamic_cast<THb_StageForm*>(device->StopObject()) != nullptr;
  ShowPageOfMode(Mode != kBattleInfo, overStage);
}

// --- Closing everything and registration ---------------------------------------------

void HideStageWindows() {
  // StageForm's Hide takes only the pages of its mode, so each page is listed as well. The list
  // type is spelled out because the pointers have different classes and could not be deduced to
  // one.
  for (TFq_Form* w : std::initializer_list<TFq_Form*>{StageForm, StageMissionPage, StageBattlePage,
                                                      StageTeleportPage, StageDupPage, HelpModeForm,
                                                      StageTestPanel})
    if (w) w->Hide();
}

void RegisterWindowClasses_stage(registration::WindowRegistry& Factories) {
  constexpr const char* kOwner = "features/travel";
  Factories.AddWindow("THb_LoadingForm",
                      registration::WindowClass<THb_LoadingForm>(kOwner, {&LoadingForm}));
  Factories.AddWindow("THb_Stage_DupSubForm",
                      registration::WindowClass<THb_Stage_DupSubForm>(kOwner, {&StageDupPage}));
  Factories.AddWindow(
      "THb_Stage_Info_BattleSubForm",
      registration::WindowClass<THb_Stage_Info_BattleSubForm>(kOwner, {&StageBattlePage}));
  // Both globals go with the one class, since two windows of it exist. The mission page is
  // registered separately by RegisterWindowClasses_stageMission.
  Factories.AddWindow("THb_StageForm", registration::WindowClass<THb_StageForm>(
                                           kOwner, {&BattleStageForm, &StageForm}));
  Factories.AddWindow(
      "THb_Stage_Info_TeleportSubForm",
      registration::WindowClass<THb_Stage_Info_TeleportSubForm>(kOwner, {&StageTeleportPage}));
  Factories.AddWindow("THb_MenuForm",
                      registration::WindowClass<THb_MenuForm>(kOwner, {&StageTestPanel}));
  Factories.AddWindow("THb_HelpModeForm",
                      registration::WindowClass<THb_HelpModeForm>(kOwner, {&HelpModeForm}));
}
