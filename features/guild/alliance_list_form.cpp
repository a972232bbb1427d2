// The alliance list window.
#include "features/guild/alliance_list_form.h"

#include <cstdio>
#include <string>

#include "features/guild/guild_manage.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"

// Keeps a scrolling list of guilds with their alliance status and passes the leader's clicks to
// the alliance model. Rebuild copies the model's entries into Rows with one text line for each;
// ListScrolled then works out the online flag and emblem index of the lines in view, and PaintTree
// draws these over the window. UpdateLayout picks the leader's or the member's shape. Requests go
// through OrganAlliance(), whose replies call Rebuild or UpdateLayout while the window is visible.
TFq_AllyListForm* AllyListForm = nullptr;

namespace {

constexpr uint32_t kAllyListWhite = 0xFFFFFF;
// Five lines of this height fill the leader's list of 180, and PaintTree steps its marks by a
// literal 36, so a new height has to be carried over to both.
constexpr int32_t kAllyLineHeight = 36;

TFq_FixedButton* AllyListButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                int32_t w, int32_t h, int32_t sw, int32_t sh) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, sw, sh);
  b->Focusable = false;
  return b;
}

std::string AllyLineText(const TFq_OrgData& e, uint32_t ownAlliance) {
  // Zero is tested first: with the own guild in no alliance, an entry with id 0 would otherwise
  // equal ownAlliance and read "Our ally".
  const char* status = e.AllianceId == 0             ? "No ally"
                       : e.AllianceId == ownAlliance ? "Our ally"
                                                     : "Guild ally";
  char line[128];
  std::snprintf(line, sizeof line, "%-14s %-10s %3s %-14s", e.GuildName.c_str(), status,
                std::to_string(e.MemberCount).c_str(), e.LeaderName.c_str());
  return line;
}

}  // namespace

TFq_AllyListForm::TFq_AllyListForm() {
  ClassTag = "TFq_AllyListForm";
  SetPicture("form_module", 100, 30, kWidth, kLeaderHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  Visible = false;
  if (PicDB) TitleIcon = PicDB->IndexOfName("icon_allies");
  SmallCloseButton = AllyListButton(this, "Btn_Close_s_1", 483, 5, 17, 17, 17, 17);
  CloseButton = AllyListButton(this, "Btn_Close_1", 218, kLeaderHeight - 44, 70, 25, 88, 25);
  CloseButton->SetHint("[ESC]");
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton})
    b->OnLeftUp = [this] { Hide(); };
  ListPanel = new TFq_panel(this);
  ListPanel->SetPicture("panel10", 14, 62, 462, 190, true, 0, 0, 50, 50);
  ListPanel->SetBorders(7, 7, 7, 7);
  ListPanel->HoverLook = false;
  List = new TFq_SelectText(ListPanel);
  List->SetBounds(41, 7, 416, 180);
  List->LineHeight = kAllyLineHeight;
  List->TextLineStep = kAllyLineHeight;
  List->SetColor(kAllyListWhite);
  List->OnTopChange = [this] { ListScrolled(); };
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("rail_H3", 476, 62, 15, 190, true, 0, 0, 15, 201);
  ScrollBar->SetTrackHeight(190);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 15, 16);
  ScrollBar->SetThumbMargins(10, 16);
  ScrollBar->Focusable = false;
  ScrollBar->OnChange = [this] { ListScrolled(); };
  List->AttachScrollBar(ScrollBar);
  FunctionButton = AllyListButton(this, "Btn_DisableAllyFunc", 20, 256, 110, 25, 110, 25);
  RefreshButton = AllyListButton(this, "Btn_UpdateAllyInfo", 140, 256, 80, 25, 70, 25);
  LeaveButton = AllyListButton(this, "btn_LeaveAlly", 375, 256, 80, 25, 70, 25);
  // Tags follow the order in the braces: function 0, refresh 1, leave 2. ButtonClick tests these
  // numbers, so reordering the buttons changes what they do.
  int32_t tag = 0;
  for (TFq_FixedButton* b : {FunctionButton, RefreshButton, LeaveButton}) {
    b->Tag = tag++;
    b->OnLeftUpTag = [this](int32_t t) { ButtonClick(t); };
  }
  LineEnsign.fill(-1);
}

void TFq_AllyListForm::SetColor(uint32_t Colour) {
  TFq_Form::SetColor(Colour);
  TextStyle = Colour == kAllyListWhite ? 2 : 0;
}

void TFq_AllyListForm::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

// Rebuild shows the entries already held; for the leader the requested list arrives later and
// AllianceChanged rebuilds the window again. For another member Rebuild may hide the window
// straight away.
void TFq_AllyListForm::Show() {
  TFq_Form::Show();
  if (AllianceOwnIsLeader()) OrganAlliance().RequestAllianceList();
  Rebuild();
}

void TFq_AllyListForm::Rebuild() {
  Rows.clear();
  List->Clear();
  TWk_OrganAlliance& a = OrganAlliance();
  // The leader's list stays whole because the unallied guilds are the ones to ask. For others
  // PruneAlliance removes foreign entries from the model itself, and a result of 0 closes the
  // window.
  if (!AllianceOwnIsLeader() && a.PruneAlliance() == 0) {
    ShowTimedMessage("No alliance", 5000);
    Hide();
    return;
  }
  for (const TFq_OrgData& e : a.AllyList) {
    List->AddLine(AllyLineText(e, a.OwnAlliance.AllianceId), "", "");
    // Rows and the text lines must stay in step: ListScrolled and RowClick use a line's index
    // directly as an index into Rows.
    Rows.push_back(e);
  }
  if (Visible) {
    UpdateLayout();
    List->ScrollToTop();
  }
}

void TFq_AllyListForm::ListScrolled() {
  for (int32_t i = 0; i < kLines; ++i) {
    const size_t row = size_t(List->TopIndex + i);
    const bool exists = List->TopIndex + i >= 0 && row < Rows.size();
    LineOnline[size_t(i)] = exists && AllianceIsOnline(Rows[row].LeaderId);
    LineEnsign[size_t(i)] =
        exists && OrganManage ? OrganManage->IndexOfEnsign(Rows[row].GuildId) : -1;
    LineHasEnsign[size_t(i)] = LineEnsign[size_t(i)] >= 0;
  }
}

void TFq_AllyListForm::RestoreSurfaces() {
  ListScrolled();
}

void TFq_AllyListForm::ClearEnsigns() {
  LineEnsign.fill(-1);
  LineHasEnsign.fill(false);
}

void TFq_AllyListForm::UpdateLayout() {
  ListScrolled();
  const TWk_OrganAlliance& a = OrganAlliance();
  ChangePicture(*FunctionButton, a.AllianceOff != 0 ? "Btn_EnableAllyFunc" : "Btn_DisableAllyFunc");
  const bool leader = AllianceOwnIsLeader();
  // PaintTree tells the two shapes apart by this height: marks for five lines at kLeaderHeight,
  // for one line otherwise.
  Height = leader ? kLeaderHeight : kMemberHeight;
  ListPanel->Height = leader ? 190 : 46;
  List->SetBounds(41, 7, 416, leader ? 180 : 36);
  List->OnItemClick = nullptr;
  if (leader) List->OnItemClick = [this](int32_t index) { RowClick(index); };
  ScrollBar->Visible = leader;
  CloseButton->Top = Height - 44;
  FunctionButton->Visible = RefreshButton->Visible = leader;
  LeaveButton->Visible = leader && a.InAlliance();
}

void TFq_AllyListForm::ButtonClick(int32_t Tag) {
  TWk_OrganAlliance& a = OrganAlliance();
  if (Tag == 0) a.ToggleAllianceFunction();
  if (Tag == 1) a.RequestAllianceList();
  if (Tag == 2) a.AskLeaveAlliance();
}

void TFq_AllyListForm::RowClick(int32_t Index) {
  if (Index < 0 || size_t(Index) >= Rows.size()) return;
  const TFq_OrgData& row = Rows[size_t(Index)];
  TWk_OrganAlliance& a = OrganAlliance();
  // A click asks only when the row's leader is online and neither that guild nor the own one is in
  // an alliance; otherwise it does nothing.
  if (AllianceIsOnline(row.LeaderId) && row.AllianceId == 0 && !a.InAlliance())
    a.AskAlly(row.GuildId);
}

void TFq_AllyListForm::Paint() {
  TFq_Form::Paint();
  if (!PicDB) return;
  const int32_t heading = PicDB->IndexOfName("icon_AllyInfo");
  const TPoint at = AbsolutePos();
  if (heading >= 0) PicDB->Draw(heading, at.X + 56, at.Y + 40, true, 0);
}

void TFq_AllyListForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_Form::PaintTree(Device);
  const TPoint at = AbsolutePos();
  const int32_t online = PicDB ? PicDB->IndexOfName("icon_online") : -1;
  const int32_t offline = PicDB ? PicDB->IndexOfName("icon_offline") : -1;
  const int32_t shown = Height == kLeaderHeight ? kLines : 1;
  for (int32_t i = 0; i < shown; ++i) {
    if (List->TopIndex + i < 0 || size_t(List->TopIndex + i) >= Rows.size()) break;
    // Both picture indexes are -1 without PicDB, so the test on mark also keeps the null pointer
    // from being used.
    const int32_t mark = LineOnline[size_t(i)] ? online : offline;
    if (mark >= 0) PicDB->Draw(mark, at.X + 416, at.Y + 70 + 36 * i, true, 0);
    if (!LineHasEnsign[size_t(i)] || !OrganManage) continue;
    if (const TOrgEnsignRec* e = OrganManage->EnsignAt(LineEnsign[size_t(i)]))
      DrawEnsign(e->Picture, at.X + 21, at.Y + 71 + 36 * i);
  }
}

void RegisterWindowClasses_allyList(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_AllyListForm", registration::WindowClass<TFq_AllyListForm>(
                                              "features/guild", {&AllyListForm}));
}
