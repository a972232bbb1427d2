/*
 * Holds three forms and the position stack used by one of them. The help form covers the screen
 * until its leave button frees the player's walking, runs the event step held back and tells the
 * server. The loading form advances its picture strip as it is painted. The test panel builds its
 * buttons from a table of captions, places and handlers, and those handlers check the account
 * again before they push a position or send a request. Each form's destructor clears the global
 * pointer that refers to it.
 */
#include "features/travel/stage_aux_forms.h"

#include <charconv>
#include <new>
#include <string_view>

#include "actors/map_npc.h"
#include "data/map_rules.h"
#include "features/events/avg_manage.h"
#include "features/events/event_manage.h"
#include "graphics/pic_db.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

THb_HelpModeForm* HelpModeForm = nullptr;
THb_LoadingForm* LoadingForm = nullptr;
THb_MenuForm* StageTestPanel = nullptr;

namespace stage_aux_detail {

constexpr uint8_t kMajor = 88;

// Without a connection the request is dropped silently, while whatever the caller changed locally
// stays changed.
void Send(uint8_t minor) {
  if (FConnect) FConnect->Send(kMajor, minor, 0);
}

// The editor's text as an NPC slot of the scene: 1..100, digits only.
int32_t NpcSlotOf(std::string_view text) {
  // Zero stands for "no slot", as slots start at 1. "100" gives 100, while "101", "-5", "12 " and
  // an empty text all give 0.
  int32_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return n >= 1 && n <= int32_t(kMaxMapNpcs) ? n : 0;
}

}  // namespace stage_aux_detail

// --- THb_Stack ------------------------------------------------------------------------

THb_Stack::~THb_Stack() {
  // Freed one by one: a long chain never recurses.
  while (Top) {
    // The link must be read before the node holding it is deleted.
    Node* below = Top->Below;
    delete Top;
    Top = below;
  }
}

bool THb_Stack::Push(uint32_t Map, uint16_t X, uint16_t Y) {
  Node* node = nullptr;
  try {
    // The allocation comes before any link changes, so a failure leaves the stack as it was.
    node = new Node{THb_StackRecord{Map, X, Y}, Top};
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The first node is both ends. After pushing A and then B, Top is B and Bottom is still A.
  if (!Top) Bottom = node;
  Top = node;
  ++size_;
  return true;
}

void THb_Stack::Pop(THb_StackRecord& Out) {
  // Cleared before the empty test, so the caller never sees a leftover record.
  Out = THb_StackRecord{};
  if (!Top) return;
  Node* node = Top;
  Out = node->Record;
  Top = node->Below;
  // Taking the last node must also clear Bottom, or it would point at freed memory.
  if (!Top) Bottom = nullptr;
  delete node;
  --size_;
}

// --- THb_HelpModeForm -------------------------------------------------------------------

THb_HelpModeForm::THb_HelpModeForm() {
  ClassTag = "THb_HelpModeForm";
  // No picture: the game stays visible through it.
  SetPicture("", 0, 0, 800, 600, false, 0, 0, 0, 0);
  // Leaving is meant to go through Leave(), which unblocks walking and runs the kept step.
  EscClosable = false;
  LeaveButton = new TFq_Button(this);
  LeaveButton->SetPicture("btn_leave_2", 740, 550, 88, 25, true, 0, 0, 88, 25);
  LeaveButton->OnLeftDown = [this] { Leave(); };
  Visible = false;
}

THb_HelpModeForm::~THb_HelpModeForm() {
  // Compared with this, so destroying another instance does not clear the pointer to the one in
  // use.
  if (HelpModeForm == this) HelpModeForm = nullptr;
}

// The whole screen: the movable windows' edge rules would push it 25 pixels
// up, and its leave button with it.
void THb_HelpModeForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_panel::PaintTree(Device);
}

void THb_HelpModeForm::OpenWithLeaveAt(int32_t ButtonLeft, int32_t ButtonTop) {
  LeaveButton->SetPosition(ButtonLeft, ButtonTop);
  Show();
}

void THb_HelpModeForm::Leave() {
  Hide();
  if (LocalPlayer) LocalPlayer->WalkBlocked = 0;
  if (AvgManage) {
    // The step the help mode held back runs now.
    if (EventManage) {
      // Inter_RunResults takes no argument, so the kept instruction must be in place before the
      // call. Without either manager the step is skipped, but request 8 still goes out.
      EventManage->Instruction = AvgManage->KeptInstruction;
      EventManage->Inter_RunResults();
    }
  }
  stage_aux_detail::Send(8);
}

// --- THb_LoadingForm --------------------------------------------------------------------

THb_LoadingForm::THb_LoadingForm() {
  ClassTag = "THb_LoadingForm";
  Movable = false;
  Picture = PicDB ? PicDB->IndexOrLoad("LoadingPic") : -1;
  if (Picture != -1) {
    FrameWidth = PicDB->PicWidth(Picture);
    // The strip holds the frames one below another: a picture 400 high gives frames of 100.
    // Without a picture both sizes stay 0.
    FrameHeight = PicDB->PicHeight(Picture) / kFrames;
  }
  SetPicture("LoadingPic", (ScreenWidth - FrameWidth) / 2, (ScreenHeight - FrameHeight) / 2,
             FrameWidth, FrameHeight, true, 0, 0, FrameWidth, FrameHeight);
  SetBorders(0, 0, 0, 0);
  Visible = false;
}

THb_LoadingForm::~THb_LoadingForm() {
  if (LoadingForm == this) LoadingForm = nullptr;
}

void THb_LoadingForm::Show() {
  TFq_Form::Show();
  // Restarts the clock so that time spent hidden does not count towards the next step. Frame is
  // kept, so the animation goes on where it stopped.
  LastStep = GetTickCount();
}

void THb_LoadingForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  // One step per paint at most: after a gap of 200 ms the picture still moves by a single frame.
  if (TicksSince(LastStep) > kFrameMs) {
    Frame = uint8_t(Frame + 1);
    LastStep = GetTickCount();
  }
  // Has to come before SrcY is set: with frames 100 high, frame 4 would start at 400, just past
  // the strip, while frame 3 starts at 300.
  if (Frame >= kFrames) Frame = 0;
  SetActive(true);  // stays in front
  SrcY = Frame * FrameHeight;
}

void HideStageLoading() {
  if (LoadingForm && LoadingForm->Visible) LoadingForm->Hide();
}

// --- THb_MenuForm -----------------------------------------------------------------------

namespace stage_aux_detail {

struct TPanelButton {
  const char* Caption;
  int32_t X, Y;
  bool OnPress;  // else on release
  void (THb_MenuForm::*Action)();
};

// Rows must stay in the order of TButton, because the constructor stores each button under its row
// number. A row too few would still compile, leaving a button with a null caption and action.
constexpr TPanelButton kPanelButtons[THb_MenuForm::kButtons] = {
    {"Teleport", 185, 65, true, &THb_MenuForm::TeleportToNpc},
    {"Enter", 25, 55, true, &THb_MenuForm::Enter},
    {"Success", 25, 80, false, &THb_MenuForm::Success},
    {"failure", 25, 105, false, &THb_MenuForm::Failure},
    {"Clear record", 25, 130, false, &THb_MenuForm::ClearRecord},
    {"End Return", 25, 155, false, &THb_MenuForm::EndReturn},
    {"Record 2", 110, 105, true, &THb_MenuForm::Record},
    {"Return 2", 110, 145, true, &THb_MenuForm::Return},
    {"Top", 185, 145, true, &THb_MenuForm::GoTop},
};

}  // namespace stage_aux_detail

THb_MenuForm::THb_MenuForm() {
  namespace d = stage_aux_detail;
  ClassTag = "THb_MenuForm";
  SetPicture("form_module_1", 230, 233, 320, 240, false, 0, 0, 0, 0);
  SetBorders(75, 90, 80, 53);
  EscClosable = false;
  CloseButton = NewPictureButton(this, "Btn_Close_s_1", 270, 25, 17, 17);
  CloseButton->OnLeftUp = [this] { Hide(); };
  Editor = new TFq_Editor(this);
  Editor->SetPicture("editorBG", 110, 65, 70, 20, true, 0, 0, 70, 20);
  Editor->SetColor(0xFFFFFF);
  // Not a number, so Teleport does nothing until a slot is typed.
  Editor->SetText("NPCIDX");
  Editor->OnLeftDown = [this] { Editor->SetText(""); };
  for (size_t i = 0; i < Buttons.size(); ++i) {
    const d::TPanelButton& layout = d::kPanelButtons[i];
    auto* b = new TFq_Button(this);
    b->SetPicture("btn_module_2", layout.X, layout.Y, 75, 20, true, 0, 0, 75, 20);
    b->Color = 0;
    b->ShadowColor = 0xFFFFFF;
    b->TextStyle = 2;  // outlined
    b->SetCaption(layout.Caption);
    // Copies the member pointer and calls it on this form, so one lambda serves every row.
    auto action = [this, run = layout.Action] { (this->*run)(); };
    if (layout.OnPress) {
      b->OnLeftDown = action;
    } else {
      b->OnLeftUp = action;
    }
    Buttons[i] = b;
  }
  Visible = false;
}

THb_MenuForm::~THb_MenuForm() {
  if (StageTestPanel == this) StageTestPanel = nullptr;
}

// True also means LocalPlayer is not null, and the handlers rely on that when they use it without
// a test.
bool THb_MenuForm::Permitted() {
  return LocalPlayer && AccountAllows(int32_t(LocalPlayer->CharId), kRight);
}

void THb_MenuForm::Show() {
  if (!Permitted()) return;
  TFq_Form::Show();
}

void THb_MenuForm::TeleportToNpc() {
  if (!Permitted()) return;
  const int32_t slot = stage_aux_detail::NpcSlotOf(Editor->Text);
  // Zero is ruled out before the slot is used as an index, and an empty slot ends it too.
  if (slot == 0 || !MapNpcs[size_t(slot)]) return;
  const TMapNpc& npc = *MapNpcs[size_t(slot)];
  TPlayer& p = *LocalPlayer;
  if (p.PosX == npc.PosX && p.PosY == npc.PosY) return;
  // The request carries no position, so the target is left on Stack first; if that fails, nothing
  // is sent.
  if (!Stack.Push(p.SceneNumber, uint16_t(npc.PosX), uint16_t(npc.PosY))) return;
  stage_aux_detail::Send(2);
}

void THb_MenuForm::Enter() {
  if (Permitted()) stage_aux_detail::Send(1);
}

void THb_MenuForm::Success() {
  if (Permitted()) stage_aux_detail::Send(4);
}

void THb_MenuForm::Failure() {
  if (Permitted()) stage_aux_detail::Send(3);
}

void THb_MenuForm::ClearRecord() {
  if (Permitted()) stage_aux_detail::Send(5);
}

void THb_MenuForm::EndReturn() {
  if (!Permitted()) return;
  // The same request as ClearRecord, sent ahead of 6.
  stage_aux_detail::Send(5);
  stage_aux_detail::Send(6);
}

void THb_MenuForm::Record() {
  if (!Permitted()) return;
  const TPlayer& p = *LocalPlayer;
  // Purely local: nothing is sent, and without memory the position is simply not kept.
  Stack.Push(p.SceneNumber, uint16_t(p.PosX), uint16_t(p.PosY));
}

void THb_MenuForm::Return() {
  // The same request as TeleportToNpc, but nothing is pushed: it counts on a position recorded
  // earlier.
  if (Permitted()) stage_aux_detail::Send(2);
}

void THb_MenuForm::GoTop() {
  if (!Permitted()) return;
  LocalPlayer->WalkTo();
  stage_aux_detail::Send(7);
}
