/*
 * Runs the instance window, whose info, members and queue pages share one form; SelectPage
 * switches between them by showing and hiding controls. RoomStatus describes the player's room:
 * FillRoomStatus fills it from the scene table, TickMinute counts its time down and
 * ClearRoomStatus empties it. Many buttons end in a request under 85. The Send calls name no page
 * or member, so QueuePage, MemberPage and KickTarget are set before the request that depends on
 * them goes out.
 */
#include "features/travel/dup_mis_form.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "actors/human.h"
#include "data/dup_mis_manage.h"
#include "data/map_rules.h"
#include "features/travel/create_dup_mis_form.h"
#include "features/travel/dup_order_list.h"
#include "features/travel/dup_scene_info.h"
#include "features/travel/stage_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "world/world_players.h"

TDupMisForm* DupMisForm = nullptr;

namespace dup_mis_form_detail {

constexpr int32_t kWidth = 395;
constexpr int32_t kHeight = 486;
constexpr int32_t kPageButtonsY = 51;
constexpr int32_t kPageButtonWidth = 66;
constexpr uint32_t kMinuteMs = 60'000;
constexpr uint16_t kNoTeleportMap = 11094;
constexpr uint8_t kFirstGameMaster = 105;
constexpr uint8_t kLastGameMaster = 107;

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h, std::function<void()> action) {
  // A null action leaves the click handler unset, as for InstanceTab, which stands for the window
  // already open and stays down.
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  if (action) b->OnLeftUp = std::move(action);
  return b;
}

TFq_panel* Icon(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* p = new TFq_panel(parent);
  p->SetPicture("", x, y, w, h, false, 0, 0, 0, 0);
  p->SetBorders(0, 0, 0, 0);
  p->Visible = false;
  return p;
}

// The leave and enter questions have a box of their own, so a question of
// another window may stay open; the common box stands in where none is made.
TFq_TalkMsgFormPlus* QuestionBox() {
  return MsgBox3 ? MsgBox3 : MsgBox;
}

bool InBattle() {
  return LocalPlayer && LocalPlayer->BattleRole != 0;
}

}  // namespace dup_mis_form_detail

TDupMisForm::TDupMisForm() {
  namespace d = dup_mis_form_detail;
  ClassTag = "TDupMisForm";
  // Centres the window for the screen size at construction; Show moves it to the stage window's
  // place when there is one.
  SetPicture("Form_StageDup_3", (ScreenWidth - d::kWidth) / 2, (ScreenHeight - d::kHeight) / 2,
             d::kWidth, d::kHeight, false, 0, 0, 0, 0);
  SetBorders(0, 0, 0, 0);
  // The first child made lies on top: the row buttons come before the list
  // they stand in.
  CloseButton = d::Button(this, "Btn_Close_2", 207, 457, 67, 25, [this] { Hide(); });
  CloseButton->SetHint("[ESC]");
  CloseButton->ShowHint = true;
  OkButton = d::Button(this, "btn_ok_s", 126, 457, 67, 25, [this] { Hide(); });
  SmallClose = d::Button(this, "Btn_Close_s_1", 373, 23, 21, 17, [this] { Hide(); });
  MissionTab = d::Button(this, "Btn_Mission_Tab", 141, 13, 86, 31, [this] { ShowMissionTab(); });
  InfoTab = d::Button(this, "Btn_Infomation_Tab", 141, 13, 86, 31, [this] { ShowInfoTab(); });
  InfoTab->Visible = false;
  InstanceTab = d::Button(this, "Btn_Duplicate_Tab", 206, 13, 86, 31, nullptr);
  InstanceTab->StayDown = true;
  const char* pagePictures[] = {"btn_DupInfo", "btn_DupMember", "btn_ChoseDup"};
  // Pages count from 1, so the picture is taken at n - 1 and element 0 of PageButtons is not
  // filled. Each action captures its own copy of n. The second button stands at 21 + 66 * 1 = 87.
  for (int32_t n = 1; n <= 3; ++n) {
    TFq_FixedButton* b =
        d::Button(this, pagePictures[n - 1], 21 + d::kPageButtonWidth * (n - 1), d::kPageButtonsY,
                  d::kPageButtonWidth, 22, [this, n] { SelectPage(n); });
    b->Tag = n;
    PageButtons[size_t(n)] = b;
  }
  CreateButton = d::Button(this, "Btn_CreateDup", 219, d::kPageButtonsY, d::kPageButtonWidth, 22,
                           [this] { OpenCreateWindow(); });
  StartButton = d::Button(this, "Btn_StartQueue", 40, 420, 88, 25, [this] { StartQueue(); });
  EnterButton = d::Button(this, "Btn_EnterDup", 148, 425, 88, 25, [this] { AskEnter(); });
  LeaveButton = d::Button(this, "Btn_LeaveDup", 290, 420, 88, 25, [this] { AskLeave(); });
  for (int32_t n = 1; n <= kSlots; ++n) {
    // The step of 69 is the queue list's line height of 59 plus its spacing of 10, and 83 is the
    // list's top, so these numbers have to change together with the list's set-up below. The third
    // row's button stands at 83 + 33 + 69 * 2 = 254.
    TFq_FixedButton* join = d::Button(this, "Btn_Join", 29 + 275, 83 + 33 + 69 * (n - 1), 67, 25,
                                      [this, n] { JoinRow(n); });
    join->Tag = n;
    join->Visible = false;
    JoinButtons[size_t(n)] = join;
    TFq_FixedButton* kick =
        d::Button(this, "Btn_AssignLeave_1", 310, 66 + 65 * n, 56, 25, [this, n] { AskKick(n); });
    kick->Tag = n;
    kick->Visible = false;
    KickButtons[size_t(n)] = kick;
    ElementIcons[size_t(n)] = d::Icon(this, 290, 40 + 65 * n, 30, 30);
    ClassIcons[size_t(n)] = d::Icon(this, 206, 100 + 65 * (n - 1), 22, 22);
  }
  QueuePrev = d::Button(this, "Btn_ArrowL_1", 156, 420, 17, 27, [this] { PrevQueuePage(); });
  QueueNext = d::Button(this, "Btn_ArrowR_1", 229, 420, 17, 27, [this] { NextQueuePage(); });
  MemberPrev = d::Button(this, "Btn_ArrowL_1", 150, 422, 17, 27, [this] { PrevMemberPage(); });
  MemberNext = d::Button(this, "Btn_ArrowR_1", 223, 422, 17, 27, [this] { NextMemberPage(); });
  HoverPanel = new TFq_panel(this);
  HoverPanel->SkinName = "panel4";
  HoverPanel->SetBorders(15, 15, 15, 15);
  HoverPanel->Visible = false;
  QueueList = new TDupOrderList(this);
  QueueList->SetLineHeight(59);
  QueueList->LineSpacing = 10;
  QueueList->SetBounds(29, 83, 343, 5 * 69);
  QueueList->ShowHover = false;
  QueueList->Focusable = false;
  // Has to follow the creation of all children, because SelectPage uses the buttons, icons,
  // arrows, hover panel and list without testing their pointers.
  SelectPage(kQueuePage);
  Visible = false;
}

TDupMisForm::~TDupMisForm() {
  if (DupMisForm == this) DupMisForm = nullptr;
}

// Makes the portrait of a slot on first use. A slot not asked for yet keeps a null pointer, which
// is why CanKick and WhisperToSlot test it before reading the member; a slot number outside the
// array makes at() throw.
THuman& TDupMisForm::Portrait(int32_t n) {
  std::unique_ptr<THuman>& p = Portraits.at(size_t(n));
  if (!p) p = std::make_unique<THuman>(-2);
  return *p;
}

void TDupMisForm::Show() {
  if (StageForm) SetPosition(StageForm->Left, StageForm->Top);
  TFq_Form::Show();
  // The first Show after a Reset sends 85/1. The flag is cleared at once, so opening the window
  // again sends nothing until the next Reset sets it.
  if (AskOnShow) {
    AskOnShow = false;
    if (FConnect) FConnect->Send(85, 1, 0);
  }
}

void TDupMisForm::ClearRoomStatus() {
  RoomStatus = TDupRoomStatus{};
}

// Returns the window to its state without a room and restarts the running minute. Page is set
// directly, so this neither changes a button nor sends a request; the controls follow at the next
// SelectPage.
void TDupMisForm::Reset() {
  ClearRoomStatus();
  LastMinuteTick = FrameTime;
  QueuePage = 0;
  QueuePageCount = 0;
  AskOnShow = true;
  Page = kQueuePage;
  StartCount = 0;
  QueueList->Clear();
  MemberPage = 0;
  MemberPageCount = 0;
  KickTarget = 0;
}

void TDupMisForm::TickMinute() {
  // The frame's tick count is monotonic; the unsigned difference survives
  // its wrap.
  if (FrameTime - LastMinuteTick <= dup_mis_form_detail::kMinuteMs) return;
  // Restarted even when nothing is counted down, so minutes passed before DupState became 2 are
  // not charged later. It restarts from the current tick, so a gap of 150'000 ms takes off one
  // minute, not two. The count stops at 0.
  LastMinuteTick = FrameTime;
  if (LocalPlayer && LocalPlayer->DupState == 2 && RoomStatus.RemainingMinutes >= 1)
    --RoomStatus.RemainingMinutes;
}

bool TDupMisForm::IsInstanceHidden(uint16_t id) const {
  // Id 0 stands for no instance and is reported as not hidden, whatever the list holds.
  if (id == 0) return false;
  return std::find(HiddenInstances.begin(), HiddenInstances.end(), id) != HiddenInstances.end();
}

// In a room the four buttons stand side by side at 21, 87, 153 and 219, and the current page is
// applied again. Outside a room the info and members buttons are hidden, the other two close up to
// 21 and 87, and the queue page is forced, since the other pages then have no button.
void TDupMisForm::LayoutPageButtons(bool InRoom) {
  namespace d = dup_mis_form_detail;
  if (InRoom) {
    for (int32_t n = 1; n <= 3; ++n) {
      PageButtons[size_t(n)]->Visible = true;
      PageButtons[size_t(n)]->Left = 21 + d::kPageButtonWidth * (n - 1);
    }
    CreateButton->Left = 21 + 3 * d::kPageButtonWidth;
    SelectPage(Page);
    return;
  }
  PageButtons[1]->Visible = false;
  PageButtons[2]->Visible = false;
  PageButtons[3]->Visible = true;
  PageButtons[3]->Left = 21;
  CreateButton->Left = 21 + d::kPageButtonWidth;
  SelectPage(kQueuePage);
}

void TDupMisForm::SelectPage(int32_t n) {
  if (n < kInfoPage || n > kQueuePage) return;
  for (int32_t k = 1; k <= 3; ++k)
    PageButtons[size_t(k)]->StayDown = k == n;
  const uint8_t state = LocalPlayer ? LocalPlayer->DupState : 0;
  const bool infoPage = n == kInfoPage;
  const bool memberPage = n == kMembersPage;
  const bool queuePage = n == kQueuePage;
  LeaveButton->Visible = infoPage;
  StartButton->Visible = infoPage && state != 2;
  // Entering is offered in DupState 2 while the player stands outside the instance maps; without a
  // player or the map list the button stays hidden.
  EnterButton->Visible = infoPage && state == 2 && LocalPlayer && DupMisList &&
                         !DupMisList->IsInstanceMap(LocalPlayer->SceneNumber);
  QueueList->Visible = queuePage;
  QueuePrev->Visible = queuePage;
  QueueNext->Visible = queuePage;
  if (!queuePage) HoverPanel->Visible = false;
  // Every paint applies the page again: what a page's own drawing shows
  // (the queue's join buttons, the members' icons and buttons) stays.
  for (int32_t k = 1; k <= kSlots; ++k) {
    if (!queuePage) JoinButtons[size_t(k)]->Visible = false;
    if (!memberPage) {
      ElementIcons[size_t(k)]->Visible = false;
      KickButtons[size_t(k)]->Visible = false;
      ClassIcons[size_t(k)]->Visible = false;
    }
  }
  MemberPrev->Visible = memberPage;
  MemberNext->Visible = memberPage;
  // Page still holds the previous page here, so 85/10 goes out on entering the members page and
  // not on every repeated call. Assigning Page before this test would stop the request altogether.
  if (memberPage && Page != kMembersPage && FConnect) FConnect->Send(85, 10, 0);
  Page = uint8_t(n);
}

void TDupMisForm::OpenCreateWindow() {
  // Hidden first, so this window closes even when there is no creation window to take its place.
  Hide();
  if (!CreateDupMisForm) return;
  CreateDupMisForm->SetPosition(Left, Top);
  CreateDupMisForm->Show();
}

void TDupMisForm::OpenFromGroup() {
  // A visible window is replaced by the creation window only while StartCount is 0 and the queue
  // has no rows; otherwise it stays as it is.
  if (Visible && StartCount == 0 && QueueList->Count() == 0) OpenCreateWindow();
}

void TDupMisForm::ShowMissionTab() {
  Hide();
  if (!StageForm) return;
  // Shown in its battle mode outside a battle, the stage window would hide
  // itself under its mission page.
  StageForm->Mode = THb_StageForm::kMissions;
  StageForm->SetPosition(Left, Top);
  StageForm->Show();
  StageForm->ShowMissionTab();
}

void TDupMisForm::ShowInfoTab() {
  Hide();
  if (!StageForm) return;
  StageForm->SetPosition(Left, Top);
  StageForm->Show();
  StageForm->ShowInfoTab();
}

void TDupMisForm::FillRoomStatus(uint16_t Room, uint8_t Count, uint32_t Creator) {
  if (!DupMisList || !DupMisList->IsInstanceMap(Room)) return;
  // Reached only for a valid instance map; a refused room leaves the former page and status
  // standing. The page is only noted here, and the controls change when SelectPage is next called
  // with it. RemainingMinutes is left alone, as LoadTimeLimit sets it.
  Page = kInfoPage;
  TDupRoomStatus& s = RoomStatus;
  s.Room = Room;
  s.MemberCount = Count;
  s.CreatorId = Creator;
  const TDupSceneInfo info = DupSceneInfo(Room);
  s.LevelText = info.LevelText();
  s.TimeText = info.TimeText();
  s.MaxPlayersText = info.MaxPlayersText();
  s.Title = info.Title();
  s.Description = info.Description();
}

void TDupMisForm::LoadTimeLimit() {
  // Works from RoomStatus.Room, so the room has to be filled in first. A scene that is not found
  // leaves the minutes as they were.
  const TDupSceneInfo info = DupSceneInfo(RoomStatus.Room);
  if (info.Found) RoomStatus.RemainingMinutes = info.TimeLimit;
}

bool TDupMisForm::IsRoomListed(uint16_t Room) const {
  return QueueList->RowOfRoom(Room) >= 0;
}

void TDupMisForm::UpdateRoomRow(uint16_t Room, uint8_t Count, uint8_t WasCreator) {
  if (Room == 0) return;
  const TDupSceneInfo info = DupSceneInfo(Room);
  if (!info.Found) return;
  const int32_t row = QueueList->RowOfRoom(Room);
  if (row < 0) return;
  // The count comes from the caller and the limit from the scene table: 3 players in a room for 5
  // read "3/5". Only a WasCreator of exactly 1 empties the creator's name.
  QueueList->Members[size_t(row)] = std::to_string(Count) + "/" + std::to_string(info.MaxPlayers);
  if (WasCreator == 1) QueueList->Creators[size_t(row)].clear();
}

void TDupMisForm::JoinRow(int32_t n) {
  // Join buttons count from 1 and list rows from 0, so button 1 requests row 0.
  QueueList->RequestRow(n - 1);
}

void TDupMisForm::PrevQueuePage() {
  // Page 2 is the lowest one with a page before it. After Reset the page is 0, which also ends
  // here without a request.
  if (QueuePage < 2) return;
  --QueuePage;
  if (FConnect) FConnect->Send(85, 2, 0);
}

void TDupMisForm::NextQueuePage() {
  // On page 3 of 3 the test 3 < 4 stops the step; on page 2 of 3 it passes and page 3 is
  // requested. With no pages known, 0 < 1 stops it as well.
  if (QueuePageCount < QueuePage + 1) return;
  ++QueuePage;
  if (FConnect) FConnect->Send(85, 2, 0);
}

void TDupMisForm::PrevMemberPage() {
  if (MemberPage < 2) return;
  --MemberPage;
  if (FConnect) FConnect->Send(85, 11, 0);
}

void TDupMisForm::NextMemberPage() {
  if (MemberPageCount < MemberPage + 1) return;
  ++MemberPage;
  if (FConnect) FConnect->Send(85, 11, 0);
}

void TDupMisForm::StartQueue() {
  if (FConnect) FConnect->Send(85, 7, 0);
}

void TDupMisForm::AskLeave() {
  if (TFq_TalkMsgFormPlus* box = dup_mis_form_detail::QuestionBox())
    box->ShowMessageBox(
        "Want to leave instance?", true, [this] { LeaveConfirmed(); }, [] {}, false);
}

void TDupMisForm::LeaveConfirmed() {
  // Battle is tested after the answer rather than when asking, so one that begins while the
  // question is open still prevents leaving.
  if (dup_mis_form_detail::InBattle()) return ShowTimedMessage("Can't use here", 1500);
  if (FConnect) FConnect->Send(85, 6, 0);
}

void TDupMisForm::AskEnter() {
  if (TFq_TalkMsgFormPlus* box = dup_mis_form_detail::QuestionBox())
    box->ShowMessageBox(
        "Enter to instance room?", true, [this] { EnterConfirmed(); }, [] {}, false);
}

void TDupMisForm::EnterConfirmed() {
  // Like the battle test for leaving, these checks run after the answer, so they judge the map the
  // player stands on at that moment. Either one ends the attempt before 85/9 is sent.
  if (TeleportRefused()) return;
  const uint16_t map = LocalPlayer ? LocalPlayer->SceneNumber : 0;
  if (IsTeleportBlockedMap(map) || map == dup_mis_form_detail::kNoTeleportMap)
    return ShowTimedMessage("Can't teleport", 1500);
  if (FConnect) FConnect->Send(85, 9, 0);
}

bool TDupMisForm::CanKick(int32_t n) const {
  // A portrait in use was made when its member was drawn.
  if (n < 1 || n > kSlots || !LocalPlayer || !PortraitInUse[size_t(n)] || !Portraits[size_t(n)])
    return false;
  const uint32_t member = Portraits[size_t(n)]->CharId;
  // Only the room's creator may remove members, never himself, and only while DupState is 1; in
  // DupState 2 the answer is false for the creator too.
  return LocalPlayer->CharId == RoomStatus.CreatorId && member != RoomStatus.CreatorId &&
         LocalPlayer->DupState == 1;
}

void TDupMisForm::AskKick(int32_t n) {
  if (!CanKick(n) || !MsgBox) return;
  const THuman& member = *Portraits[size_t(n)];
  // Kept before asking, because SendKick names no member and the slot may show somebody else by
  // the time the answer comes.
  KickTarget = member.CharId;
  const std::string text =
      CutBig5Text(CutBig5Text("Want " + member.Name, 27) + " to leave team?", 42);
  MsgBox->AskTimed(
      text, 5000, [this] { SendKick(); }, [] {}, [] {}, false, false);
}

void TDupMisForm::SendKick() {
  if (FConnect) FConnect->Send(85, 13, 0);
}

int32_t TDupMisForm::MemberSlotAt(int32_t X, int32_t Y) const {
  for (int32_t n = 1; n <= kSlots; ++n) {
    // Coordinates are relative to the window. Slot 1 covers y from 142 to 201 and slot 2 from 207
    // to 266; the five pixels between them belong to no slot and give 0.
    const int32_t top = 77 + 65 * n;
    if (X >= 33 && X < 33 + 60 && Y >= top && Y < top + 60) return n;
  }
  return 0;
}

void TDupMisForm::WhisperToSlot(int32_t n) {
  if (n < 1 || n > kSlots || !PortraitInUse[size_t(n)] || !Portraits[size_t(n)] || !LocalPlayer)
    return;
  const uint32_t id = Portraits[size_t(n)]->CharId;
  if (id == 0 || id == LocalPlayer->CharId) return;
  const uint8_t kind = AccountKind(int32_t(id));
  // Accounts of the kinds 105 to 107 are not taken as whisper targets; the double click is then
  // dropped without a message.
  if (kind >= dup_mis_form_detail::kFirstGameMaster && kind <= dup_mis_form_detail::kLastGameMaster)
    return;
  if (InputBar) InputBar->SetWhisperTarget(id);
}

void TDupMisForm::DblClick() {
  TFq_Form::DblClick();
  if (Page != kMembersPage || !InputDevice) return;
  const TPoint mouse = InputDevice->GetMousePos();
  const TPoint at = AbsolutePos();
  // The window's absolute place is subtracted to get the relative position MemberSlotAt expects. A
  // click beside the portraits gives slot 0, which WhisperToSlot refuses.
  WhisperToSlot(MemberSlotAt(mouse.X - at.X, mouse.Y - at.Y));
}

std::string TDupMisForm::RemainingText() const {
  const std::string time = DupMinutesText(RoomStatus.RemainingMinutes);
  if (RoomStatus.ClearPrefix.empty()) return time;
  return RoomStatus.ClearPrefix + time;
}

void RegisterWindowClasses_dupMis(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TDupMisForm",
                      registration::WindowClass<TDupMisForm>("features/travel", {&DupMisForm}));
}

void RegisterDupMisReset(registration::StepRegistry& WindowReset) {
  // The global is read when the step runs, not when it is registered, so registration may come
  // before the window is made and the step does nothing without one.
  WindowReset.Register("DupMisForm", [] {
    if (DupMisForm) DupMisForm->Reset();
  });
}
