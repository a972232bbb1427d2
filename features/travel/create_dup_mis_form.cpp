/*
 * Lets the player pick an instance from a paged list, add a note in a prompt and ask the server to
 * create it with 85/3. The hidden FullList keeps all instances in order, ShownList holds the
 * current page, and ShownRowSource leads from a shown row back to its full row, which the done
 * marks are kept by. The list is built on the first Show, the marks on each one. OpenPrompt puts
 * the note prompt in front of the window, and SendCreate checks again, fills RequestText and
 * sends. On leaving, the window passes its position to the instance or stage window, so that they
 * appear in the same place.
 */
#include "features/travel/create_dup_mis_form.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "data/dup_mis_manage.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "features/travel/create_dup_select_list.h"
#include "features/travel/dup_detail_form.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_mis_links.h"
#include "features/travel/dup_scene_info.h"
#include "features/travel/stage_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/memo.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TCreateDupMisForm* CreateDupMisForm = nullptr;

TDupMisLinks& DupMisLinks() {
  static TDupMisLinks links;
  return links;
}

namespace create_dup_detail {

constexpr int32_t kWidth = 395;
constexpr int32_t kHeight = 486;
constexpr int32_t kRowHeight = 29;
constexpr int32_t kHighestLevel = 9999;  // above it an instance is not offered
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kTextLineStep = 18;
constexpr int32_t kDetailWrap = 145;
constexpr int32_t kPageButtonWidth = 66;
constexpr int32_t kPromptX = 60;
constexpr int32_t kPromptY = 285;

// An empty action is allowed: the Create page button and the Instance tab get none, as they stand
// for the page already open.
TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h, std::function<void()> action) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(action);
  return b;
}

void Text(int32_t x, int32_t y, int32_t wrap, const std::string& text) {
  Tju_Chinese::DrawText(x, y, 0, kWhite, 0, wrap, kTextLineStep, text);
}

int32_t PictureOf(const char* name) {
  return PicDB ? PicDB->IndexOrLoad(name) : -1;
}

// Blanks and control characters off both ends.
std::string Trimmed(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  // The cast keeps bytes above 127 from turning negative where char is signed, which would strip
  // multi-byte text as if it were blank. Text of blanks alone ends with first equal to last and
  // gives an empty string.
  while (first < last && uint8_t(text[first]) <= ' ')
    ++first;
  while (last > first && uint8_t(text[last - 1]) <= ' ')
    --last;
  return text.substr(first, last - first);
}

uint8_t DupState() {
  return LocalPlayer ? LocalPlayer->DupState : 0;
}

// A member of a team led by someone else.
bool FollowsALeader() {
  if (!LocalPlayer) return false;
  const uint32_t leader = LocalPlayer->TeamLeaderId;
  // Leader id 0 and the player's own id both give false, so a player without a leader or leading
  // the team may create.
  return leader != 0 && leader != LocalPlayer->CharId;
}

}  // namespace create_dup_detail

// --- The creation window ---------------------------------------------------------------

TCreateDupMisForm::TCreateDupMisForm() {
  namespace d = create_dup_detail;
  ClassTag = "TCreateDupMisForm";
  SetPicture("Form_CreateDupMis", ScreenWidth / 2 + 20, 75, d::kWidth, d::kHeight, false, 0, 0, 0,
             0);
  SetBorders(0, 0, 0, 0);
  CloseButton = d::Button(this, "Btn_Close_2", 207, 457, 67, 25, [this] { Close(); });
  OkButton = d::Button(this, "Btn_ok_s", 126, 457, 67, 25, [this] { OpenPrompt(); });
  CloseCross = d::Button(this, "Btn_Close_s_1", 373, 23, 17, 17, [this] { Close(); });
  PrevButton = d::Button(this, "Btn_ArrowL_1", 77, 413, 17, 27, [this] { PrevPage(); });
  NextButton = d::Button(this, "Btn_ArrowR_1", 140, 413, 17, 27, [this] { NextPage(); });
  const char* const pagePictures[] = {"Btn_DupInfo", "Btn_DupMember", "Btn_ChoseDup"};
  // The tag is captured by value and later names the page to open in the instance window; the
  // array index is one less.
  for (int32_t tag = 1; tag <= 3; ++tag) {
    TFq_FixedButton* b = d::Button(this, pagePictures[tag - 1], 0, 51, d::kPageButtonWidth, 22,
                                   [this, tag] { SwitchToInstanceWindow(tag); });
    b->Tag = tag;
    PageButtons[size_t(tag - 1)] = b;
  }
  PageButtons[kCreateButton] =
      d::Button(this, "Btn_CreateDup", 0, 51, d::kPageButtonWidth, 22, nullptr);
  PageButtons[kCreateButton]->StayDown = true;
  MissionTab = d::Button(this, "Btn_Mission_Tab", 141, 13, 86, 31, [this] { ShowMissionTab(); });
  InfoTab = d::Button(this, "Btn_Infomation_Tab", 141, 13, 86, 31, [this] { ShowInfoTab(); });
  InfoTab->Visible = false;
  InstanceTab = d::Button(this, "Btn_Duplicate_Tab", 206, 13, 86, 31, nullptr);
  InstanceTab->StayDown = true;
  // The page buttons were all made at x 0 and get their places here, so this has to follow the
  // creation of all four.
  LayoutPageButtons(false);

  ShownList = new TCreateDupSelectList(this);
  ShownList->SetBounds(35, 116, 159, 289);
  ShownList->SetLineHeight(d::kRowHeight);
  ShownList->SetHeight(d::kRowHeight * kRowsPerPage);
  ShownList->SetColor(d::kWhite);
  ShownList->ShowSelection = true;
  ShownList->Focusable = false;
  ShownList->OnItemSelect = [this](int32_t row) { SelectRow(row); };
  // The row handed in is ignored: OpenPrompt goes by SelectedRow, which OnItemSelect sets.
  ShownList->OnItemDblClick = [this](int32_t) { OpenPrompt(); };
  FullList = new TCreateDupSelectList(this);
  FullList->Visible = false;

  NumPicture = d::PictureOf("Num_MainInfo");
  StartDupPicture = d::PictureOf("Icon_StartDupNum");
  CheckPicture = d::PictureOf("Icon_Check");
  Visible = false;
}

TCreateDupMisForm::~TCreateDupMisForm() {
  if (CreateDupMisForm == this) CreateDupMisForm = nullptr;
}

bool TCreateDupMisForm::PromptVisible() const {
  return EnterDupMsgForm && EnterDupMsgForm->Visible;
}

void TCreateDupMisForm::Show() {
  TFq_Form::Show();
  // Built once, so later changes to DupMisList do not show until BuildInstanceList runs again. The
  // marks below are sized by FullList and therefore come after it.
  if (!ListsBuilt) BuildInstanceList();
  ComputeDoneMarks();
  if (DupMisForm) SetPosition(DupMisForm->Left, DupMisForm->Top);
  if (EnterDupMsgForm) EnterDupMsgForm->Hide();
}

void TCreateDupMisForm::Hide() {
  // Read before the base Hide, which clears Visible.
  const bool wasVisible = Visible;
  TFq_Form::Hide();
  if (EnterDupMsgForm) EnterDupMsgForm->Hide();
  // Only a window that stood there hands its place back: closing the whole
  // group also hides this one when it was never open.
  if (wasVisible && DupMisForm) DupMisForm->SetPosition(Left, Top);
}

void TCreateDupMisForm::ResetSelection() {
  // The three go together: SelectRow and PaintTree copy SelectedRow back into the list's bar, so a
  // value left here would bring the old row back.
  SelectedRow = -1;
  ShownList->SelectedIndex = -1;
  ShownList->HoverRow = -1;
}

void TCreateDupMisForm::Close() {
  // Plain Hide, used when going over to another window, keeps the selection; closing drops it.
  ResetSelection();
  Hide();
}

void TCreateDupMisForm::BuildInstanceList() {
  namespace d = create_dup_detail;
  FullList->Clear();
  struct Candidate {
    uint16_t SceneId;
    uint16_t Level;
    uint16_t Registered;
  };
  std::vector<Candidate> candidates;
  // Entries count from 1, and that number is kept as Registered for the order below. A null
  // DupMisList ends the loop at once and leaves an empty list.
  for (uint16_t k = 1; DupMisList && k <= DupMisList->Count(); ++k) {
    const uint16_t id = DupMisList->Entry(k).SceneId;
    const TDupSceneInfo info = DupSceneInfo(id);
    if (!info.Found || info.RequiredLevel == 0 || info.RequiredLevel > d::kHighestLevel) continue;
    candidates.push_back({id, info.RequiredLevel, k});
  }
  // By level; of two on one level the one registered later comes first.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    // Registered differs for each candidate, so no two compare equal and the order is fixed
    // although std::sort is not stable. Entries 1, 2 and 3 with levels 30, 10 and 30 come out as
    // 2, 3, 1.
    return a.Level != b.Level ? a.Level < b.Level : a.Registered > b.Registered;
  });
  for (const Candidate& c : candidates)
    FullList->AddInstance(c.SceneId);
  Page = 1;
  // Rounds up: with 10 rows to a page, 21 instances would give (21 + 9) / 10 = 3 pages. An empty
  // list still counts as one page.
  PageCount = std::max(1, (FullList->Count() + kRowsPerPage - 1) / kRowsPerPage);
  ListsBuilt = true;
  ShowPage(1);
}

void TCreateDupMisForm::ComputeDoneMarks() {
  namespace MF = tables::mark_field;
  // Counted from 1 with element 0 unused, hence the extra element. It is filled with false before
  // the return below, so without a table or a player no marks from an earlier Show remain.
  DoneMarks.assign(size_t(FullList->Count()) + 1, false);
  if (!MarkTable || !LocalPlayer) return;
  for (int32_t k = 1; k <= FullList->Count(); ++k) {
    const TDupSceneInfo info = DupSceneInfo(FullList->SceneIdOf(k - 1));
    const auto mark = uint16_t(info.MarkId);
    // An instance without a mark, or with one the table lacks, stays not done. Otherwise the
    // mark's Number field says which of the player's flag bits to test.
    if (mark == 0 || MarkTable->IndexOf(mark) == 0) continue;
    const uint16_t flag = MarkTable->RecordOf(mark).U16(MF::Number);
    DoneMarks[size_t(k)] = LocalPlayer->TestFlagBit(flag) == 1;
  }
}

void TCreateDupMisForm::ShowPage(int32_t n) {
  // Zero and negative numbers mean the first page. The 64-bit product keeps a huge page number
  // from overflowing.
  const int64_t first = n <= 0 ? 0 : (int64_t(n) - 1) * kRowsPerPage;
  // A page past the end leaves the present one standing. Offset 0 goes through even for an empty
  // list, so that old rows are cleared.
  if (first >= FullList->Count() && first != 0) return;
  ResetSelection();
  ShownList->Clear();
  ShownRowSource.clear();
  // Runs until the page is full, not over a fixed range: if full row 1 is passed over, shown row 1
  // holds full row 2. That is why the source rows are recorded.
  for (int64_t row = first; row < FullList->Count() && ShownList->Count() < kRowsPerPage; ++row) {
    // AddInstance passes over a row whose scene is gone or hidden.
    if (ShownList->AddInstance(FullList->SceneIdOf(int32_t(row))))
      ShownRowSource.push_back(int32_t(row));
  }
}

void TCreateDupMisForm::PrevPage() {
  // Turning the page resets the selection, and the prompt in front still needs the selected row.
  if (PromptVisible() || Page < 2) return;
  --Page;
  ShowPage(Page);
}

void TCreateDupMisForm::NextPage() {
  if (PromptVisible() || Page >= PageCount) return;
  ++Page;
  ShowPage(Page);
}

void TCreateDupMisForm::SelectRow(int32_t Row) {
  // The toolkit has already moved its bar: a prompt in front puts it back.
  if (PromptVisible() || Row < 0 || Row >= ShownList->Count()) {
    ShownList->SelectedIndex = int16_t(SelectedRow);
    return;
  }
  SelectedRow = Row;
  ShownList->SelectedIndex = int16_t(Row);
}

int32_t TCreateDupMisForm::DetailRow() {
  // A selected row wins; with none, the details follow the list's cursor row. The range check
  // covers a row left over from a longer page.
  const int32_t row = SelectedRow >= 0 ? SelectedRow : ShownList->CursorIndex();
  return row >= 0 && row < ShownList->Count() ? row : -1;
}

void TCreateDupMisForm::LayoutPageButtons(bool InRoom) {
  namespace d = create_dup_detail;
  PageButtons[kInfoButton]->Visible = InRoom;
  PageButtons[kMembersButton]->Visible = InRoom;
  // Hidden buttons take no room. In an instance the four stand at x 21, 87, 153 and 219; outside
  // one, the queue and create buttons move up to 21 and 87.
  int32_t x = 21;
  for (TPageButton b : {kInfoButton, kMembersButton, kQueueButton, kCreateButton}) {
    if (!PageButtons[b]->Visible) continue;
    PageButtons[b]->Left = x;
    x += d::kPageButtonWidth;
  }
}

void TCreateDupMisForm::PaintTree(TFq_HInputDevice& Device) {
  namespace d = create_dup_detail;
  if (!Visible) return;
  // Done on each paint, since DupState can change while the window is open, and before the base
  // draws the buttons.
  LayoutPageButtons(d::DupState() != 0);
  TFq_Form::PaintTree(Device);
  // While the prompt is up, each paint makes it active again, moves it along with the window and
  // puts the bar back on the chosen row.
  if (PromptVisible()) {
    EnterDupMsgForm->SetActive(true);
    PlacePrompt();
    ShownList->SelectedIndex = int16_t(SelectedRow);
  }
  const TPoint o = AbsolutePos();
  if (PicDB && StartDupPicture >= 0) PicDB->Draw(StartDupPicture, o.X + 288, o.Y + 52, true, 0);
  d::Text(o.X + 365, o.Y + 52, 288, std::to_string(DupMisForm ? DupMisForm->StartCount : 0));
  const int32_t r = DetailRow();
  if (r >= 0) {
    const auto row = size_t(r);
    const TCreateDupSelectList& l = *ShownList;
    const std::string lines[] = {l.MaxPlayersTexts[row], l.LevelTexts[row], "None",
                                 l.TimeTexts[row]};
    int32_t y = o.Y + 92;
    for (const std::string& line : lines) {
      d::Text(o.X + 295, y, d::kDetailWrap, line);
      y += 23;
    }
    // The four lines above have moved y on by 4 * 23, so this note stands 184 below the window's
    // top.
    if (l.HourlyFlags[row] != "0") d::Text(o.X + 221, y, d::kDetailWrap, "(Reset every hour)");
    d::Text(o.X + 219, o.Y + 235, d::kDetailWrap, l.Descriptions[row]);
  }
  TDupMisForm::DrawPageNumber(o.X + 104, o.Y + 420, Page, PageCount);
  // Everything after this draws only done marks and needs the picture's size, so without the
  // picture painting ends here.
  if (!PicDB || CheckPicture < 0) return;
  // The mark stands at the right end of its row, centred in it: at the
  // row's left it covered the first letters of the title.
  const int32_t markW = PicDB->PicWidth(CheckPicture), markH = PicDB->PicHeight(CheckPicture);
  const TFq_GrBasic& list = *ShownList;
  for (size_t row = 0; row < ShownRowSource.size(); ++row) {
    // ShownRowSource counts from 0 and DoneMarks from 1: full row 0 has its mark in element 1.
    const auto k = size_t(ShownRowSource[row]) + 1;
    if (k < DoneMarks.size() && DoneMarks[k])
      PicDB->Draw(CheckPicture, o.X + list.Left + list.Width - markW - 2,
                  o.Y + list.Top + d::kRowHeight * int32_t(row) + (d::kRowHeight - markH) / 2, true,
                  0);
  }
}

void TCreateDupMisForm::OpenPrompt() {
  // SendCreate repeats the selection and instance checks, because the state can change while the
  // player is typing the note.
  if (SelectedRow < 0) return ShowTimedMessage("Select instance to make", 1500);
  if (create_dup_detail::DupState() != 0) return ShowTimedMessage("Leave instance first", 1500);
  if (create_dup_detail::FollowsALeader()) return ShowTimedMessage("Player can't create", 1500);
  if (!EnterDupMsgForm) return;
  PlacePrompt();
  EnterDupMsgForm->Show();
}

void TCreateDupMisForm::PlacePrompt() {
  namespace d = create_dup_detail;
  if (EnterDupMsgForm) EnterDupMsgForm->SetPosition(Left + d::kPromptX, Top + d::kPromptY);
}

void TCreateDupMisForm::SendCreate() {
  namespace d = create_dup_detail;
  const uint16_t scene = ShownList->SceneIdOf(SelectedRow);
  if (SelectedRow < 0 || scene == 0) return ShowTimedMessage("Select instance to make", 1500);
  if (d::DupState() != 0) return ShowTimedMessage("Leave instance first", 1500);
  const std::string note = d::Trimmed(EnterDupMsgForm ? EnterDupMsgForm->Memo->Text : "");
  // Measured in bytes after trimming. The length goes out as a single byte, so kNoteLimit must not
  // exceed 255.
  if (note.size() > size_t(TEnterDupMsgForm::kNoteLimit))
    return ShowTimedMessage("Message too long", 1500);
  // An empty note is not put to the filter, and without a filter hook the text is accepted.
  if (!note.empty() && !links::Ask(DupMisLinks().IsTextClean, true, note))
    return ShowTimedMessage("Text contains illegal letters", 1000);
  // Layout is the scene word, a length byte, then the note: "hi" adds 2, 'h', 'i' after the scene.
  // It has to be complete before Send, which is given only the message numbers.
  RequestText = TBasicConnect::EncodeWord(scene) + char(uint8_t(note.size())) + note;
  if (FConnect) FConnect->Send(85, 3, 0);
  // Cleared only once all checks have passed, so a refused note stays in the prompt to be edited.
  if (EnterDupMsgForm) EnterDupMsgForm->Memo->Clear(false);
  Hide();
}

void TCreateDupMisForm::SwitchToInstanceWindow(int32_t Tag) {
  // Hiding comes first because it moves DupMisForm to this window's place, where it is then shown.
  Hide();
  if (!DupMisForm) return;
  DupMisForm->SelectPage(Tag);
  DupMisForm->Show();
}

void TCreateDupMisForm::HandToStageForm() {
  Hide();
  if (!StageForm) return;
  // Hide passes the position only to DupMisForm, so the stage window is placed here, before it is
  // shown.
  StageForm->SetPosition(Left, Top);
  StageForm->Show();
}

void TCreateDupMisForm::ShowMissionTab() {
  // Shown in its battle mode outside a battle, the stage window would hide
  // itself under its mission page.
  if (StageForm) StageForm->Mode = THb_StageForm::kMissions;
  HandToStageForm();
  if (StageForm) StageForm->ShowMissionTab();
}

void TCreateDupMisForm::ShowInfoTab() {
  HandToStageForm();
  if (StageForm) StageForm->ShowInfoTab();
}

// --- Registration ----------------------------------------------------------------------

void RegisterWindowClasses_dupCreate(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TCreateDupMisForm", registration::WindowClass<TCreateDupMisForm>(
                                               "features/travel", {&CreateDupMisForm}));
  Factories.AddWindow("TDupDetailForm", registration::WindowClass<TDupDetailForm>(
                                            "features/travel", {&DupDetailForm}));
  Factories.AddWindow("TEnterDupMsgForm", registration::WindowClass<TEnterDupMsgForm>(
                                              "features/travel", {&EnterDupMsgForm}));
}

void RegisterCreateDupMisEntry(registration::StepRegistry& Entry) {
  // The global is looked up when the step runs, not at registration, so the window may be created
  // later. Only the selection is reset; the built list stays.
  Entry.Register("CreateDupMisForm", [] {
    if (CreateDupMisForm) CreateDupMisForm->ResetSelection();
  });
}
