/*
 * Lists missions from the mark table, shows the description of the chosen one and asks the server
 * to guide or teleport the player to it. BuildMissionIndex sorts the records into main orders and
 * side missions; the Fill methods turn one page of them into rows that carry their record number.
 * Selecting a row stores that number in the list as SelectedRecord, and the location text, the two
 * buttons and the requests read it back through SelectedMissionWithPlace. MainListShown decides
 * which list, page and selection the shared handlers act on, and Prepared tells Show whether to
 * start afresh.
 */
#include "features/travel/stage_mission_page.h"

#include <algorithm>
#include <functional>

#include "data/map_rules.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/scene_table.h"
#include "features/events/mission_detail.h"
#include "features/events/mission_list.h"
#include "features/travel/stage_form.h"
#include "features/travel/stage_widgets.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/memo.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

THb_Stage_MissionSubForm* StageMissionPage = nullptr;

namespace stage_mission_detail {

namespace mf = tables::mark_field;

constexpr uint16_t kListedOffset = 517;  // 0: listed
constexpr uint16_t kOrderOffset = 518;   // main order 1..100, 0 side mission
// The scene and the two cells are 16-bit words two bytes apart; a scene of 0 means the mission has
// no place to go to.
constexpr uint16_t kSceneOffset = 523;
constexpr uint16_t kCellXOffset = 525;
constexpr uint16_t kCellYOffset = 527;
constexpr uint8_t kTeamMember = 2;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kWidth = 395;
constexpr int32_t kHeight = 486;
constexpr size_t kNameLimit = 20;  // longer scene names are left out
// Scenes one may be guided to but not teleported into.
constexpr uint16_t kNoTeleportScenes[] = {10081, 10144, 10145};

constexpr const char* kPassIcon = "icon_pass_2";
constexpr const char* kProgressIcon = "icon_nopass_2";
constexpr const char* kOpenIcon = "icon_canpass_2";

tables::RecordView Record(uint32_t r) {
  return MarkTable ? MarkTable->Record(r) : tables::RecordView{};
}

uint16_t OwnId(uint32_t r) {
  return Record(r).U16(mf::Id);
}

// The completion record after a mission names the flag that finishes it.
bool Finished(uint32_t r) {
  // Expects the mission's own record number: for mission record 7 the flag number is read from
  // record 8. Without a player nothing is finished.
  return LocalPlayer && LocalPlayer->TestFlagBit(Record(r + 1).U16(mf::Number)) == 1;
}

// Id 0 names no mission: the progress table's free entries hold it.
bool InProgress(uint16_t id) {
  return id != 0 && LocalPlayer && LocalPlayer->ProgressSlotById(id) != 0;
}

// The signed result is either tested against 0 or cast back to uint16_t by its callers, so a scene
// such as 40000, held here as -25536, comes out unchanged. Keep that cast in new callers.
int16_t SceneOf(uint32_t r) {
  return int16_t(Record(r).U16(kSceneOffset));
}

uint16_t PlayerScene() {
  return LocalPlayer ? LocalPlayer->SceneNumber : 0;
}

bool OnPlayerScene(uint32_t r) {
  const int16_t scene = SceneOf(r);
  // The test against 0 keeps a mission without a place from matching a player whose scene number
  // is 0.
  return scene != 0 && LocalPlayer && uint16_t(scene) == PlayerScene();
}

int32_t PageCountOf(int32_t entries) {
  // Rounds up: kRows entries make 1 page and kRows + 1 make 2. An empty list gives 0 pages, which
  // callers must allow for.
  return entries / THb_Stage_MissionSubForm::kRows +
         (entries % THb_Stage_MissionSubForm::kRows != 0 ? 1 : 0);
}

bool OnPage(int32_t selected, int32_t page) {
  // Pages count from 1 and entries from 0 across the whole list, so page 2 starts at entry kRows.
  // The value -1 for no selection is on no page.
  const int64_t first = (int64_t(page) - 1) * THb_Stage_MissionSubForm::kRows;
  return selected >= 0 && first <= selected && selected < first + THb_Stage_MissionSubForm::kRows;
}

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h, std::function<void()> action) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(action);
  return b;
}

THb_SelectText* MissionList(TFq_GrBasic* parent) {
  auto* list = new THb_SelectText(parent, THb_SelectText::kMissionList);
  // Line height 21 plus spacing 6 gives the 27 pixels per row that Paint uses to place the icons,
  // so change them together.
  list->SetLineHeight(21);
  list->LineSpacing = 6;
  list->SetBounds(26, 76, 190, 264);
  list->SetAllColors(0xFFFF);  // white
  // The page draws the row icons itself, in its own column.
  list->ShowIcons = false;
  list->ShowSelection = true;
  list->Focusable = false;
  return list;
}

TFq_Memo* DescriptionBox(TFq_GrBasic* parent) {
  auto* memo = new TFq_Memo(parent);
  memo->SetBounds(225, 75, 160, 260);
  memo->SetColor(kWhite);
  memo->ReadOnly = true;
  return memo;
}

// A team member follows the leader: told, and true.
bool TeamMemberRefused() {
  // With no player this is not a refusal; the callers carry on.
  if (!LocalPlayer || LocalPlayer->TeamRole != kTeamMember) return false;
  ShowTimedMessage("Cant do in team", 1000);
  return true;
}

// Guide sends minor 11 and TeleportToMission minor 18. Without a connection the request is dropped
// silently.
void Send(uint8_t minor, uint16_t id) {
  if (FConnect) FConnect->Send(88, minor, id);
}

}  // namespace stage_mission_detail

THb_Stage_MissionSubForm::THb_Stage_MissionSubForm() {
  namespace d = stage_mission_detail;
  ClassTag = "THb_Stage_MissionSubForm";
  EscClosable = false;
  // The stage window drags; the page follows it when shown again.
  Movable = false;
  SetPicture("", (ScreenWidth - d::kWidth) / 2, (ScreenHeight - d::kHeight) / 2, d::kWidth,
             d::kHeight, false, 0, 0, 0, 0);
  MainTab = d::Button(this, "Btn_Main", 21, 51, 66, 22, [this] { ShowMainList(); });
  SideTab = d::Button(this, "btn_NormalMission", 87, 51, 66, 22, [this] { ShowSideList(); });
  GroupButton = d::Button(this, "Btn_LFG", 153, 51, 66, 22, [this] { LookForGroup(); });
  QuestTreeButton =
      d::Button(this, "Btn_MissionFlow", 300, 44, 67, 25, [this] { ShowQuestTree(); });
  QuestTreeButton->SetHint("Quest Tree");
  LeftArrow = d::Button(this, "Btn_ArrowL_1", 151, 340, 17, 27, [this] { PageBack(); });
  RightArrow = d::Button(this, "Btn_ArrowR_1", 232, 340, 17, 27, [this] { PageForward(); });
  GuideButton = d::Button(this, "Btn_Guide_2", 260, 394, 56, 25, [this] { Guide(); });
  TeleportButton = d::Button(this, "btn_teleport_r2", 316, 394, 56, 25, [this] { AskTeleport(); });
  GuideButton->Visible = false;
  TeleportButton->Visible = false;
  MainList = d::MissionList(this);
  SideList = d::MissionList(this);
  for (THb_SelectText* list : {MainList, SideList}) {
    // The handlers do not say which list was clicked; SelectMission works it out from
    // MainListShown, so that flag must match the visible list.
    list->OnRowUp = [this](int32_t row) { SelectMission(row); };
    list->OnRowDblClick = [this](int32_t row) { DoubleClickMission(row); };
  }
  MainText = d::DescriptionBox(this);
  SideText = d::DescriptionBox(this);
  MainTab->StayDown = true;
  SideList->Visible = false;
  SideText->Visible = false;

  // The lists must exist by now, because the side page adds its rows to SideList straight away.
  // This first fill takes all side missions; opening the side tab fills the list again with the
  // filter on.
  BuildMissionIndex();
  FillSidePage(false);
  Visible = false;
}

THb_Stage_MissionSubForm::~THb_Stage_MissionSubForm() {
  if (StageMissionPage == this) StageMissionPage = nullptr;
}

// --- The mission records ---------------------------------------------------------------

void THb_Stage_MissionSubForm::BuildMissionIndex() {
  namespace d = stage_mission_detail;
  // Cleared first because the loop adds to the count and to the side list, so a second run would
  // otherwise double them.
  MainIndex.fill(0);
  SideMissions.clear();
  if (!MarkTable) return;
  // Missions sit on the odd records, each followed by its completion record, so 1, 3 and 5 are
  // missions and 2, 4 and 6 are not.
  for (uint32_t i = 1; i <= MarkTable->RecordCount(); i += 2) {
    const tables::RecordView r = MarkTable->Record(i);
    if (r.U8(d::kListedOffset) != 0) continue;
    const uint8_t order = r.U8(d::kOrderOffset);
    if (order == 0) {
      SideMissions.push_back(uint16_t(i));
      continue;
    }
    // Orders past the index have no word to go to.
    if (order > kMainOrders) continue;
    // The main list is read from order 1 up to the count kept below, so the orders are expected to
    // run without gaps: 1, 2 and 3 give a count of 3.
    MainIndex[order] = uint16_t(i);
    // A repeated order is counted again, but never past the words there are.
    if (MainIndex[kMainCountWord] < kMainOrders) ++MainIndex[kMainCountWord];
  }
}

// Adds the finished missions of the page and ends the list at the first one in progress or open.
// OwnId picks whose id is looked up in the progress table: the mission's own, or that of the
// completion record after it. Back leaves out the open mission.
void THb_Stage_MissionSubForm::FillMainPage(bool OwnId, bool Back) {
  namespace d = stage_mission_detail;
  MainList->Empty();
  const int64_t count = MainIndex[kMainCountWord];
  for (int32_t row = 1; row <= kRows; ++row) {
    // The index counts from 1, so row 1 of page 2 is entry kRows + 1.
    const int64_t n = (int64_t(MainPage) - 1) * kRows + row;
    if (n < 1 || n > count) break;
    const uint16_t r = MainIndex[size_t(n)];
    const std::string name = d::Record(r).Str(d::mf::Name, d::mf::TextCapacity);
    if (d::Finished(r)) {
      MainList->AddRow(name, r, d::kPassIcon);
      continue;
    }
    if (d::InProgress(OwnId ? d::OwnId(r) : d::OwnId(uint32_t(r) + 1))) {
      MainList->AddRow(name, r, d::kProgressIcon);
      break;
    }
    // A mission is open once the one before it is finished. An unfinished mission that is neither
    // in progress nor open adds no row and the loop goes on, so a row's position may differ from
    // its place in the index.
    if (!Back && d::Finished(MainIndex[size_t(n - 1)])) {
      MainList->AddRow(name, r, d::kOpenIcon);
      break;
    }
  }
}

// The entries the list can show: the finished missions and the one it ends
// with (in progress, or the next one open), which must stay reachable.
void THb_Stage_MissionSubForm::CountMainEntries() {
  namespace d = stage_mission_detail;
  uint16_t entries = 0;
  for (size_t n = 1; n <= MainIndex[kMainCountWord]; ++n) {
    const uint16_t r = MainIndex[n];
    if (d::Finished(r)) {
      ++entries;
    } else if (d::InProgress(d::OwnId(r)) || d::Finished(MainIndex[n - 1])) {
      ++entries;
      break;
    }
  }
  // Counting walks all orders, not just the shown page, so the arrows know the last page before it
  // is visited.
  MainIndex[kMainPagedWord] = entries;
  MainPageCount = d::PageCountOf(entries);
}

void THb_Stage_MissionSubForm::FillSidePage(bool Filtered) {
  namespace d = stage_mission_detail;
  SideList->Empty();
  int32_t count = 0;
  const int64_t first = (int64_t(SidePage) - 1) * kRows;
  for (uint16_t i : SideMissions) {
    const bool finished = d::Finished(i);
    // The filter drops unfinished missions that are not on the player's current scene. What is
    // listed therefore changes as the player travels.
    if (Filtered && !finished && !d::OnPlayerScene(i)) continue;
    ++count;
    // Entries off the page are still counted first, because SidePageCount needs the total of all
    // that pass the filter.
    if (count <= first || count > first + kRows) continue;
    // The icons mean something else than in the main list: the open icon marks a mission on the
    // player's scene, and the progress icon marks one elsewhere.
    const char* icon = finished              ? d::kPassIcon
                       : d::OnPlayerScene(i) ? d::kOpenIcon
                                             : d::kProgressIcon;
    SideList->AddRow(d::Record(i).Str(d::mf::Name, d::mf::TextCapacity), i, icon);
  }
  SidePageCount = d::PageCountOf(count);
  if (d::OnPage(SideSelected, SidePage)) SideList->SelectRow(SideSelected % kRows);
}

// --- Showing --------------------------------------------------------------------------

void THb_Stage_MissionSubForm::Show() {
  if (PlayingOnInterserver()) return;
  // This is how the page follows the stage window after a drag: each Show takes over its position
  // and size if they differ.
  if (StageForm && (Left != StageForm->Left || Top != StageForm->Top || Width != StageForm->Width ||
                    Height != StageForm->Height)) {
    SetPicture("", StageForm->Left, StageForm->Top, StageForm->Width, StageForm->Height, false, 0,
               0, 0, 0);
  }
  TFq_Form::Show();
  // A repeated Show, as on mouse moves, only brings the page forward and keeps the list and the
  // selection. Hide empties both lists, so whoever reopens the page has to clear Prepared first,
  // as the stage window does.
  if (Prepared) return;
  SideList->Visible = false;
  MainList->Visible = true;
  TeleportButton->Visible = false;
  MainTab->StayDown = true;
  SideTab->StayDown = false;
  MainListShown = true;
  MainText->Clear(false);
  SideText->Clear(false);
  // The main list's text box comes back with it, or a page reopened on the
  // side list would describe its main missions in a hidden box.
  MainText->Visible = true;
  SideText->Visible = false;
  Prepared = true;
  MainPage = 1;
  MainSelected = -1;
  FillMainPage(true, false);
  CountMainEntries();
}

void THb_Stage_MissionSubForm::Hide() {
  MainList->Empty();
  SideList->Empty();
  TFq_Form::Hide();
}

void THb_Stage_MissionSubForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonDown(Shift, X, Y);
  // The page covers the stage window and cannot be moved itself, so the press is passed on for the
  // window to act on; in mission mode that shows this page again.
  if (StageForm) StageForm->LeftButtonDown(Shift, X, Y);
}

// --- Tabs and pages --------------------------------------------------------------------

void THb_Stage_MissionSubForm::ShowMainList() {
  // StayDown doubles as the record of which tab is active, so pressing the active tab again
  // changes nothing.
  if (MainTab->StayDown) return;
  MainTab->StayDown = true;
  SideTab->StayDown = false;
  MainListShown = true;
  SideList->Visible = false;
  MainList->Visible = true;
  // A first guess from the selection alone; Paint then hides the button if the chosen mission has
  // no place.
  TeleportButton->Visible = MainSelected != -1;
  MainText->Visible = true;
  SideText->Visible = false;
}

void THb_Stage_MissionSubForm::ShowSideList() {
  if (SideTab->StayDown) return;
  SideTab->StayDown = true;
  MainTab->StayDown = false;
  // Must be cleared before FillSideList, which does nothing while the main list is shown.
  MainListShown = false;
  MainList->Visible = false;
  SideList->Visible = true;
  TeleportButton->Visible = SideSelected != -1;
  MainText->Visible = false;
  SideText->Visible = true;
  FillSideList();
}

void THb_Stage_MissionSubForm::FillSideList() {
  if (MainListShown) return;
  // Page 1 is always rebuilt: a rebuild that found nothing would otherwise
  // leave the list empty for good, with no arrow able to act.
  if (SidePage > std::max(SidePageCount, 1)) return;
  FillSidePage(true);
}

void THb_Stage_MissionSubForm::PageBack() {
  if (!MainListShown) {
    if (SidePage <= 1) return;
    --SidePage;
    FillSidePage(true);
    return;
  }
  if (MainPage <= 1) return;
  --MainPage;
  FillMainPage(false, true);
  // Filling the page loses the highlight, so it is set again if the selected entry lies here:
  // entry kRows + 2 is row 2 of page 2.
  if (stage_mission_detail::OnPage(MainSelected, MainPage))
    MainList->SelectRow(MainSelected % kRows);
}

void THb_Stage_MissionSubForm::PageForward() {
  if (!MainListShown) {
    // The fill recounts the pages, so the limit follows the filter as the player changes scene.
    if (SidePage >= SidePageCount) return;
    ++SidePage;
    FillSidePage(true);
    return;
  }
  if (MainPage >= MainPageCount) return;
  ++MainPage;
  FillMainPage(false, false);
  if (stage_mission_detail::OnPage(MainSelected, MainPage))
    MainList->SelectRow(MainSelected % kRows);
}

THb_SelectText& THb_Stage_MissionSubForm::ShownList() const {
  return MainListShown ? *MainList : *SideList;
}

// Returns a reference, so callers write the selection into the list that is shown.
int32_t& THb_Stage_MissionSubForm::ShownSelected() {
  return MainListShown ? MainSelected : SideSelected;
}

int32_t THb_Stage_MissionSubForm::ShownPage() const {
  return MainListShown ? MainPage : SidePage;
}

// --- Selection -------------------------------------------------------------------------

void THb_Stage_MissionSubForm::SelectMission(int32_t Row) {
  namespace d = stage_mission_detail;
  THb_SelectText& list = ShownList();
  if (Row < 0 || Row >= list.Count()) return;
  int32_t& selected = ShownSelected();
  TFq_Memo& text = MainListShown ? *MainText : *SideText;
  // Rows count from 0 on the page; the result is the entry's number across all pages, which is
  // what OnPage expects.
  const int32_t entry = (ShownPage() - 1) * kRows + Row;
  // A second click on the selected mission clears the selection. Paint hides the button for
  // missions without a place, so clicking one of those again selects it afresh.
  if (selected != -1 && entry == selected && TeleportButton->Visible) {
    selected = -1;
    TeleportButton->Visible = false;
    text.Clear(false);
    list.SelectedRecord = -1;
    list.SelectedIndex = -1;
    return;
  }
  selected = entry;
  TeleportButton->Visible = true;
  text.Clear(false);
  text.AddLine(list.Lines[size_t(Row)]);
  text.AddLine("");
  // The row's own record: rows skipped on the page would put a count of
  // entries out of step with the missions shown.
  const uint32_t r = uint32_t(std::max(list.RowRecord[size_t(Row)], 0));
  const std::string description = d::Record(r).Str(d::mf::Text, d::mf::TextCapacity);
  // Without a description the record is not kept, so SelectedMissionWithPlace returns 0 and
  // neither guide nor teleport is offered.
  if (description.empty()) {
    list.SelectedRecord = -1;
    return;
  }
  const bool finished = d::Finished(r);
  if (finished) text.AddLine("(Quest finished)");
  const uint8_t step = LocalPlayer ? LocalPlayer->ProgressById(d::OwnId(r)) : 0;
  text.AddLine(QuestDetailText(description, finished, step));
  list.SelectedRecord = int32_t(r);
}

void THb_Stage_MissionSubForm::DoubleClickMission(int32_t Row) {
  THb_SelectText& list = ShownList();
  if (Row < 0 || Row >= list.Count()) return;
  // Set directly, because SelectMission would clear the selection when the mission was already
  // chosen by a single click.
  ShownSelected() = (ShownPage() - 1) * kRows + Row;
  // The double-clicked row names the mission to go to.
  list.SelectedRecord = list.RowRecord[size_t(Row)];
  Guide();
}

uint32_t THb_Stage_MissionSubForm::SelectedMissionWithPlace() const {
  const int32_t selected = MainListShown ? MainSelected : SideSelected;
  const int32_t r = ShownList().SelectedRecord;
  // Record numbers start at 1, so 0 can stand for no usable mission; callers only need to test for
  // that.
  if (selected == -1 || r <= 0) return 0;
  return stage_mission_detail::SceneOf(uint32_t(r)) != 0 ? uint32_t(r) : 0;
}

std::string THb_Stage_MissionSubForm::PageText() const {
  const int32_t count = MainListShown ? MainPageCount : SidePageCount;
  return std::to_string(ShownPage()) + " / " + std::to_string(count);
}

std::string THb_Stage_MissionSubForm::LocationText() const {
  namespace d = stage_mission_detail;
  const uint32_t r = SelectedMissionWithPlace();
  if (r == 0) return {};
  std::string name = SceneTable ? SceneTable->GetName(uint16_t(d::SceneOf(r))) : std::string();
  // The size is in bytes: a name of 19 is kept and one of 20 is dropped, leaving just the
  // coordinates.
  if (name.size() >= d::kNameLimit) name.clear();
  const tables::RecordView record = d::Record(r);
  return name + " X\xA1\x47" + std::to_string(record.U16(d::kCellXOffset)) + " Y\xA1\x47" +
         std::to_string(record.U16(d::kCellYOffset));
}

// --- Guide and teleport -----------------------------------------------------------------

bool THb_Stage_MissionSubForm::GuideOrTeleportRefused() const {
  // Stops at the first refusal, so the team message does not appear when TeleportRefused has
  // already said no.
  return TeleportRefused() || stage_mission_detail::TeamMemberRefused();
}

void THb_Stage_MissionSubForm::SendForSelected(uint8_t Minor) {
  const uint32_t r = SelectedMissionWithPlace();
  if (r == 0) return;
  // Only a teleport stops the walk in progress; a guide request leaves it alone.
  if (Minor == 18 && LocalPlayer) LocalPlayer->AbortGpsWalk();
  // The request carries the mission's id, not its record number. Hiding the stage window
  // afterwards also closes this page while it is in mission mode.
  stage_mission_detail::Send(Minor, stage_mission_detail::OwnId(r));
  if (StageForm) StageForm->Hide();
}

void THb_Stage_MissionSubForm::Guide() {
  if (TeleportRefused()) return;
  // Tested between the two refusals, so a team member on a city map is told about the map and not
  // about the team.
  if (IsCityMap(stage_mission_detail::PlayerScene())) {
    ShowTimedMessage("Can't go", 1000);
    return;
  }
  if (stage_mission_detail::TeamMemberRefused()) return;
  SendForSelected(11);
}

void THb_Stage_MissionSubForm::AskTeleport() {
  if (GuideOrTeleportRefused() || !MsgBox3) return;
  MsgBox3->ShowMessageBox(
      "Teleport to mission cost 1 Point. Are you sure?", false, [this] { TeleportToMission(); },
      [] {}, false);
}

void THb_Stage_MissionSubForm::TeleportToMission() {
  // The answer may come long after the question, so the refusals are checked again, and the
  // mission sent is the one selected at that moment.
  if (GuideOrTeleportRefused()) return;
  SendForSelected(18);
}

void THb_Stage_MissionSubForm::LookForGroup() {
  if (PlayingOnInterserver()) return;
  Hide();
  if (StageForm) StageForm->Hide();
  // Both windows are closed by now, whether or not the group window is found; it opens where this
  // page stood.
  if (TFq_Component* group = WindowOfClass("THv_LookForGroupForm")) {
    group->SetPosition(Left, Top);
    group->Show();
  }
}

void THb_Stage_MissionSubForm::ShowQuestTree() {
  if (PlayingOnInterserver()) return;
  if (Hv_MissionList) Hv_MissionList->Show();
}

// --- Drawing ----------------------------------------------------------------------------

void THb_Stage_MissionSubForm::Paint() {
  namespace d = stage_mission_detail;
  if (!Visible) return;
  const std::string location = LocationText();
  const bool placed = SelectedMissionWithPlace() != 0;
  // Settled on every paint and before the base paints, so the buttons match the current selection
  // whatever the click handlers left.
  TeleportButton->Visible = placed;
  GuideButton->Visible = placed;
  if (placed) {
    const auto scene = uint16_t(d::SceneOf(SelectedMissionWithPlace()));
    // For these scenes only the teleport button goes; the guide button stays.
    if (std::find(std::begin(d::kNoTeleportScenes), std::end(d::kNoTeleportScenes), scene) !=
        std::end(d::kNoTeleportScenes))
      TeleportButton->Visible = false;
  }
  TFq_panel::Paint();
  const TPoint o = AbsolutePos();
  Tju_Chinese::DrawText(o.X + 180, o.Y + 346, 0, d::kWhite, 0, d::kWidth, 16, PageText());
  if (!location.empty())
    Tju_Chinese::DrawText(o.X + 50, o.Y + 396, 0, d::kWhite, 0, d::kWidth, 16, location);
  const THb_SelectText& list = ShownList();
  // The texts above do not need the picture store, so they appear even without it.
  if (!PicDB) return;
  int32_t k = 0;
  for (int32_t row = 0; row < std::min(list.Count(), kRows); ++row) {
    const int32_t icon = list.RowIcon[size_t(row)];
    if (icon == -1) continue;
    // k counts icons drawn, not rows. Both fills name an icon for each row, which keeps the two in
    // step: the third icon is drawn at 77 + 27 * 2 = 131.
    PicDB->Draw(icon, o.X + 30, o.Y + 77 + 27 * k, true, 0);
    ++k;
  }
}

// --- Registration --------------------------------------------------------------------

void RegisterWindowClasses_stageMission(registration::WindowRegistry& Factories) {
  Factories.AddWindow(
      "THb_Stage_MissionSubForm",
      registration::WindowClass<THb_Stage_MissionSubForm>("features/travel", {&StageMissionPage}));
}
