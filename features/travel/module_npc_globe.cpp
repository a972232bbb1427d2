// The module bar's NPC list and global map.
#include <algorithm>
#include <string>

#include "actors/map_npc.h"
#include "features/events/event_manage.h"
#include "features/events/task_view.h"
#include "features/travel/module_forms.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "login/teleport_target.h"
#include "net/connect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/helpers.h"

namespace module_npc_detail {

constexpr uint8_t kTeleportMajor = 7;
// The teleport lands this far below the NPC, clear of its figure.
constexpr int32_t kBelowNpc = 30;
constexpr uint32_t kBlue = 0xFF0000;

// Replaces the memo's text; without the Clear, each page change would add another line to the page
// number.
void SetMemoText(TFq_Memo& memo, const std::string& text) {
  memo.Clear(false);
  memo.AddLine(text);
}

// Map NPC numbers run from 1 to kMaxMapNpcs inclusive. Number 0, a larger number and an empty slot
// all give null, so callers need a single test.
const TMapNpc* MapNpcAt(uint16_t n) {
  return n >= 1 && n <= kMaxMapNpcs ? MapNpcs[n].get() : nullptr;
}

}  // namespace module_npc_detail

// --- NPC list ----------------------------------------------------------------------------

TSendtoNpcForm::TSendtoNpcForm() {
  namespace d = module_npc_detail;
  ClassTag = "TSendtoNpcForm";
  SetPicture("Form_onLineInfo_1", 0, 0, 469, 300, false, 0, 0, 0, 0);
  TitleMemo = new TFq_Memo(this);
  TitleMemo->SetBounds(200, 28, 100, 40);
  TitleMemo->SetColor(d::kBlue);
  d::SetMemoText(*TitleMemo, "NPC markTest");
  PageMemo = new TFq_Memo(this);
  PageMemo->SetBounds(30, 270, 40, 30);
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("rail_H4", Width - 25, 65, 13, 170, true, 0, 0, 13, 152);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 13, 11);
  ScrollBar->Focusable = false;
  NameList = new Tux_SelectText(this);
  NameList->SetBounds(23, 68, 417, 170);
  NameList->SetColor(0xFFFFFF);
  NameList->Focusable = false;
  // The scroll bar is made before the list because it has to exist when it is attached here.
  NameList->AttachScrollBar(ScrollBar);
  NameList->OnItemClick = [this](int32_t i) { GoToNpc(i); };
  PrevButton = NewPictureButton(this, "Btn_PrePage_1", 145, 265, 56, 20);
  PrevButton->OnLeftUp = [this] { PageBack(); };
  NextButton = NewPictureButton(this, "Btn_NextPage_1", 211, 265, 56, 20);
  NextButton->OnLeftUp = [this] { PageForth(); };
  CloseCross = NewPictureButton(this, "Btn_Close_s_1", 419, 24, 17, 17);
  CloseCross->OnLeftUp = [this] { Hide(); };
  CloseButton = NewPictureButton(this, "Btn_Close_1", 276, 265, 56, 20);
  CloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

TSendtoNpcForm::~TSendtoNpcForm() {
  if (SendtoNpcForm == this) SendtoNpcForm = nullptr;
}

void TSendtoNpcForm::Show() {
  // The list is rebuilt before the window opens, so it matches the scene the player is in now.
  Refill();
  TFq_Form::Show();
}

int32_t TSendtoNpcForm::RowsPerPage() const {
  // The inner max avoids dividing by a line height of 0, and the outer one returns at least 1
  // because Refill divides by the result. A height of 170 with lines of 16 gives 10 rows.
  return std::max(1, NameList->Height / std::max(1, NameList->LineHeight));
}

void TSendtoNpcForm::Refill() {
  namespace d = module_npc_detail;
  NameList->Clear();
  Npcs.clear();
  // The scene is remembered so that PaintTree can tell when the list no longer fits.
  Scene = LocalPlayer ? LocalPlayer->SceneNumber : 0;
  // Adds to Npcs and NameList together, so that line i of the list is Npcs[i]; GoToNpc relies on
  // this. Empty slots are skipped, and so is everything past kMaxEntries.
  const auto add = [this](uint16_t n) {
    const TMapNpc* npc = d::MapNpcAt(n);
    if (!npc || Npcs.size() >= kMaxEntries) return;
    Npcs.push_back(n);
    NameList->AddLine(npc->Name, "", "");
  };
  if (EventManage) {
    const uint16_t count = EventManage->Tables.RoleCount();
    for (uint16_t n = 1; n <= count && n <= kMaxMapNpcs; ++n)
      if (const TMapNpc* npc = d::MapNpcAt(n); npc && npc->Visible) add(n);
    // Slot 0 is passed over, and an NpcIndex of 0 means the slot names no NPC. Unlike the first
    // pass, this one does not ask whether the NPC is visible.
    for (size_t i = 1; i < EventManage->EventNpcs.size(); ++i)
      if (const uint16_t n = EventManage->EventNpcs[i].NpcIndex; n != 0) add(n);
  }
  const int32_t rows = RowsPerPage();
  // Rounds up, so 23 NPCs at 10 rows make 3 pages. An empty list makes 0 pages, and both page
  // buttons then do nothing.
  PageCount = (int32_t(Npcs.size()) + rows - 1) / rows;
  Page = 1;
  ShowPage();
}

void TSendtoNpcForm::ShowPage() {
  NameList->SetTopIndex((std::max(Page, 1) - 1) * RowsPerPage());
  module_npc_detail::SetMemoText(*PageMemo, std::to_string(Page) + "/" + std::to_string(PageCount));
}

void TSendtoNpcForm::PageBack() {
  if (Page <= 1) return;
  --Page;
  ShowPage();
}

void TSendtoNpcForm::PageForth() {
  if (Page >= PageCount) return;
  ++Page;
  ShowPage();
}

// A debug teleport: only a developer account sends it, whatever showed the
// list.
void TSendtoNpcForm::GoToNpc(int32_t Line) {
  namespace d = module_npc_detail;
  if (!TMq_TestForm1::Allows(TMq_TestForm1::kRight)) return;
  if (Line < 0 || size_t(Line) >= Npcs.size() || !Vu_Twinkle || !LocalPlayer) return;
  const TMapNpc* npc = d::MapNpcAt(Npcs[size_t(Line)]);
  if (!npc) return;
  const int32_t y = npc->PosY + d::kBelowNpc;
  // A target outside 0 to 65535 ends the click without a request. An NPC at PosY 65520, for
  // example, would give 65550 and is refused.
  if (npc->PosX < 0 || npc->PosX > 0xFFFF || y < 0 || y > 0xFFFF) return;
  // The target is set before the request is sent, so it is already in place when the request is
  // made.
  Vu_Twinkle->SetTarget(LocalPlayer->SceneNumber, npc->PosX, y);
  if (FConnect) FConnect->Send(d::kTeleportMajor, 0, 0);
}

void TSendtoNpcForm::PaintTree(TFq_HInputDevice& Device) {
  // The NPC numbers belong to the scene the list was filled for, so an open list closes itself
  // once the player has moved to another scene, and it is not painted in that pass.
  if (Visible && LocalPlayer && LocalPlayer->SceneNumber != Scene) {
    Hide();
    return;
  }
  TFq_Form::PaintTree(Device);
}

// --- Global map --------------------------------------------------------------------------

const std::array<TGlobaForm::Place, 33>& TGlobaForm::Places() {
  // The array size is fixed at 33, and the compiler accepts fewer rows: the rest would be zeroed,
  // with a null Name from which the hint text cannot be built.
  static const std::array<Place, 33> places{{
      {1, "Fish Village", 6900, 3050, false},
      {2, "Jerkada", 4842, 4000, false},
      {3, "Australia", 6782, 8555, false},
      {4, "Mayan Jungle", 11722, 5955, false},
      {5, "USA", 4950, 6650, false},
      {6, "Easter", 10662, 9700, false},
      {7, "Hawaii", 9000, 4000, false},
      {8, "Antarct", 6460, 11195, false},
      {9, "Korea", 6960, 2255, false},
      {10, "Iceberg", 11482, 10675, false},
      {11, "Kansai", 7692, 2235, false},
      {12, "Taiwan", 7200, 3600, false},
      {13, "South", 7500, 9700, false},
      {14, "North", 7450, 8460, false},
      {15, "Stuart isle", 7100, 10200, false},
      {16, "Magellan", 8869, 10580, false},
      {17, "Egypt", 1300, 3135, false},
      {18, "Madagascar", 2002, 6765, false},
      {19, "Zheng Fleet", 5920, 5000, false},
      {20, "Borneo", 6012, 5675, false},
      {21, "Dr. Isle", 6682, 6675, false},
      {22, "Cook Fleet", 7802, 10015, false},
      {23, "SnowIsle", 2202, 10975, false},
      {24, "Inca", 11462, 7895, false},
      {25, "Ghost", 9162, 1335, false},
      {26, "Ezo", 8422, 1635, false},
      {27, "Yazhou", 6350, 3900, false},
      {28, "Bangkok", 5882, 4435, false},
      {29, "LionIsle", 4382, 4875, false},
      {30, "Orc Island", 3902, 6215, false},
      {31, "Sky Castle", 4402, 10275, false},
      {32, "African Vill", 1422, 5415, false},
      {33, "\xA8\xB8\xB0\xA8\xA5x", 7750, 2570, false},
  }};
  return places;
}

TGlobaForm::TGlobaForm() {
  ClassTag = "TGlobaForm";
  SetPicture("GlobaMap", 30, 30, 526, 526, false, 0, 0, 0, 0);
  CloseButton = NewPictureButton(this, "Btn_Close_s_3", Width - 20, 3, 17, 17);
  CloseButton->OnLeftUp = [this] { Hide(); };
  for (const Place& p : Places()) {
    // A hidden place gets no marker, so an index in Markers equals the one in Places only while no
    // earlier row is hidden.
    if (p.Hidden) continue;
    // One map pixel stands for 24 world units, with an offset of 5. Jerkada at 4842, 4000 gives
    // 201.75 and 166.67, rounded to 202 and 167, so its marker is at 207, 172. Dividing by 24.0
    // keeps the fraction that the rounding needs.
    TFq_FixedButton* marker = NewPictureButton(this, "GlobaBtn", RoundHalfUp(p.X / 24.0) + 5,
                                               RoundHalfUp(p.Y / 24.0) + 5, 18, 17);
    // The hint shows the unscaled world position, as in "Jerkada (4842,4000)".
    marker->SetHint(std::string(p.Name) + " (" + std::to_string(p.X) + "," + std::to_string(p.Y) +
                    ")");
    Markers.push_back(marker);
  }
  Visible = false;
}

TGlobaForm::~TGlobaForm() {
  if (GlobaForm == this) GlobaForm = nullptr;
}
