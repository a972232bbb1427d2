/*
 * Draws three pages that lie over a stage window: the win and lose conditions of a battle, a paged
 * list of teleport destinations, and the instance page with its sub-tabs. Show on each page first
 * copies the stage window's rectangle through AlignTo, so a page is placed when it opens and not
 * while it stays open. On the teleport page a row click or double click sets Selected, AskTeleport
 * freezes it into Chosen behind a question, and Teleport checks the coins and sends the request.
 * The instance page keeps its state in the tab buttons themselves and changes the picture of
 * StageForm instead of drawing its own.
 */
#include "features/travel/stage_pages.h"

#include <algorithm>
#include <initializer_list>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "features/travel/stage_form.h"
#include "features/travel/stage_widgets.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

// These pointers can be null, as each page's destructor resets its own, so users have to test
// them.
THb_Stage_Info_BattleSubForm* StageBattlePage = nullptr;
THb_Stage_Info_TeleportSubForm* StageTeleportPage = nullptr;
THb_Stage_DupSubForm* StageDupPage = nullptr;

namespace stage_pages_detail {

constexpr uint8_t kTeamMember = 2;
constexpr uint16_t kSilverCoin = 30000;
constexpr uint16_t kSilverCoinBag = 30328;  // worth 50 coins
constexpr int64_t kCoinsPerBag = 50;

// The city battles whose goal is the fort.
bool IsFortBattle(uint8_t kind) {
  // The kind matters only for the default win line, when the field brings no win texts.
  return kind == 5 || kind == 12 || kind == 18;
}

// The arena battles in which the first slot's side swaps the blocks.
bool IsArenaBattle(int32_t code) {
  return code >= 99992 && code <= 99997;
}

// The page starts hidden with a zero rectangle; AlignTo gives it the real one when it is shown.
void PreparePage(TFq_Form& page, const char* tag) {
  page.ClassTag = tag;
  page.SetPicture("", 0, 0, 0, 0, false, 0, 0, 0, 0);
  page.EscClosable = false;
  page.Visible = false;
}

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h) {
  return NewPictureButton(parent, picture, x, y, w, h);
}

// The stage window's picture only; its size and buttons stay.
void SetStagePicture(const char* name) {
  // With the same name the index stays as it is; a new name drops the index, which belonged to the
  // old picture.
  if (!StageForm || StageForm->PictureName == name) return;
  StageForm->PictureName = name;
  StageForm->PictureIndex = -1;
}

}  // namespace stage_pages_detail

void stage_page::AlignTo(TFq_Form& Page, const TFq_Form* Stage) {
  // Without a stage window the page keeps its place and size.
  if (!Stage) return;
  if (Page.Left == Stage->Left && Page.Top == Stage->Top && Page.Width == Stage->Width &&
      Page.Height == Stage->Height)
    return;
  Page.SetPicture("", Stage->Left, Stage->Top, Stage->Width, Stage->Height, false, 0, 0, 0, 0);
}

// --- Battle information ------------------------------------------------------------------

THb_Stage_Info_BattleSubForm::THb_Stage_Info_BattleSubForm() {
  stage_pages_detail::PreparePage(*this, "THb_Stage_Info_BattleSubForm");
}

// Clears the global only when it points to this page, so destroying another instance leaves the
// registered one reachable.
THb_Stage_Info_BattleSubForm::~THb_Stage_Info_BattleSubForm() {
  if (StageBattlePage == this) StageBattlePage = nullptr;
}

THb_StageForm* THb_Stage_Info_BattleSubForm::Stage() const {
  // An Owner takes precedence over BattleStageForm. The result can still be null, which AlignTo
  // and Paint both check.
  return Owner ? Owner : BattleStageForm;
}

void THb_Stage_Info_BattleSubForm::Show() {
  stage_page::AlignTo(*this, Stage());
  if (TFightField* field = FightField()) {
    // The page shows the texts it has.
    try {
      // Paint only reads the texts, so this is the page's one refresh. An exception is swallowed
      // here so that the page still opens.
      field->RefreshConditionTexts();
    } catch (...) {
    }
  }
  TFq_Form::Show();
}

void THb_Stage_Info_BattleSubForm::ConditionBlocks(std::vector<std::string>& Win,
                                                   std::vector<std::string>& Lose) const {
  namespace d = stage_pages_detail;
  // Both lists are emptied before the first return, so a caller's old lines do not survive when
  // there is no field.
  Win.clear();
  Lose.clear();
  const TFightField* field = FightField();
  if (!field) return;
  // Only the win texts decide on the defaults: when they are empty, any lose texts of the field
  // are ignored too.
  if (field->WinTexts.empty()) {
    Win = {d::IsFortBattle(field->BattleKind) ? "Fort broken" : "Kill Foe"};
    Lose = {"Defeat"};
    return;
  }
  // The field's win texts describe the goal of one side. When the fighter in slot 1 is on side 2,
  // they become the lose block, "Kill Foe" becomes the win block and LoseTexts goes unused.
  if (d::IsArenaBattle(field->BattleCode)) {
    const TFightHum* first = field->Fighter(1);
    if (first && first->FSide == 2) {
      Win = {"Kill Foe"};
      Lose = field->WinTexts;
      return;
    }
  }
  Win = field->WinTexts;
  Lose = field->LoseTexts;
}

void THb_Stage_Info_BattleSubForm::Paint() {
  TFq_Form::Paint();
  const THb_StageForm* stage = Stage();
  // The stage window can switch to another mode while this page is visible; the conditions are
  // drawn only in its battle mode.
  if (!Visible || !stage || stage->Mode != THb_StageForm::kBattleInfo || !FightField()) return;
  std::vector<std::string> win, lose;
  ConditionBlocks(win, lose);
  const TPoint o = AbsolutePos();
  const auto block = [&](const std::vector<std::string>& lines, int32_t top) {
    for (size_t i = 0; i < lines.size(); ++i) {
      // Centres the line on X 160, counting 12 pixels per byte: a text of 10 bytes is taken as 120
      // wide and starts at 100.
      const int32_t x = o.X + 160 - int32_t(lines[i].size()) * 12 / 2;
      Tju_Chinese::DrawText24(x, top + 24 * int32_t(i), 0, 0xFFFFFF, 0, ScreenWidth, 24, lines[i]);
    }
  };
  // The blocks start 175 pixels apart, which leaves room for 7 win lines of 24 pixels (168) before
  // the lose block begins.
  block(win, o.Y + 100);
  block(lose, o.Y + 275);
}

// --- Teleport ----------------------------------------------------------------------------

THb_Stage_Info_TeleportSubForm::THb_Stage_Info_TeleportSubForm() {
  namespace d = stage_pages_detail;
  d::PreparePage(*this, "THb_Stage_Info_TeleportSubForm");
  PrevButton = d::Button(this, "Btn_ArrowL_1", 152, 232, 17, 27);
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = d::Button(this, "Btn_ArrowR_1", 235, 232, 17, 27);
  NextButton->OnLeftUp = [this] { NextPage(); };
  TeleportButton = d::Button(this, "StageTele_1", 132, 428, 135, 25);
  TeleportButton->OnLeftUp = [this] { AskTeleport(); };
  // Stays hidden until a destination is selected; ClickRow also reads this flag to tell whether a
  // selection is active.
  TeleportButton->Visible = false;
  // The kind matters: the list fires its row hooks only for the teleport and mission kinds.
  List = new THb_SelectText(this, THb_SelectText::kTeleportList);
  List->SetBounds(28, 54, 345, 177);
  List->SetLineHeight(29);
  List->LineSpacing = 8;
  List->OnRowUp = [this](int32_t row) { ClickRow(row); };
  List->OnRowDblClick = [this](int32_t row) { DblClickRow(row); };
}

THb_Stage_Info_TeleportSubForm::~THb_Stage_Info_TeleportSubForm() {
  if (StageTeleportPage == this) StageTeleportPage = nullptr;
}

void THb_Stage_Info_TeleportSubForm::Show() {
  stage_page::AlignTo(*this, StageForm);
  TFq_Form::Show();
}

std::string THb_Stage_Info_TeleportSubForm::PageText() const {
  return std::to_string(Page) + " / " + std::to_string(PageCount);
}

void THb_Stage_Info_TeleportSubForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  const TPoint o = AbsolutePos();
  Tju_Chinese::DrawText(o.X + 180, o.Y + 237, 0, 0xFFFFFF, 0, Width, 16, PageText());
  // The page text above is drawn in any case; only the picture depends on a selection that has
  // one.
  if (PictureIndex == -1 || !PicDB) return;
  const int32_t w = PicDB->PicWidth(PictureIndex);
  const int32_t h = PicDB->PicHeight(PictureIndex);
  if (w <= 0 || h <= 0) return;
  // Centred across the page and, vertically, in the part below 200. With a Height of 500 and a
  // picture 100 high, the top is 200 + (500 - 200 - 100) / 2 = 300.
  PicDB->Draw(PictureIndex, o.X + (Width - w) / 2, o.Y + 200 + (Height - 200 - h) / 2, true, 0);
}

void THb_Stage_Info_TeleportSubForm::SetDestinations(const std::vector<std::string>& Texts,
                                                     const std::vector<int32_t>& Pics) {
  // The filler in slot 0 lets a destination's number serve directly as its index, and Teleport
  // sends that same number.
  Destinations.assign(1, std::string());
  Destinations.insert(Destinations.end(), Texts.begin(), Texts.end());
  Pictures.assign(Destinations.size(), -1);
  // Extra pictures are dropped, and the slots not reached keep the -1 set above.
  std::copy_n(Pics.begin(), std::min(Pics.size(), Texts.size()), Pictures.begin() + 1);
  Count = int32_t(Texts.size());
  // Rounds up, with at least one page: 0 destinations give 1 page, 10 give 2 and 11 give 3.
  PageCount = std::max(1, (Count + kRowsPerPage - 1) / kRowsPerPage);
  Page = 1;
  // If a question about the old list is still open, Teleport finds 0 here and sends nothing.
  Chosen = 0;
  // Has to come before RebuildRows, which would otherwise highlight the old number in the new
  // list.
  ClearSelection();
  RebuildRows();
}

// A page shows its five destinations and the first of the next page.
void THb_Stage_Info_TeleportSubForm::RebuildRows() {
  List->Clear();
  // On page 2 this is 6, so the rows are destinations 6 to 11, cut off at Count.
  const int32_t first = (Page - 1) * kRowsPerPage + 1;
  for (int32_t i = first; i <= first + kRowsPerPage && i <= Count; ++i)
    List->AddLine(Destinations[size_t(i)], "", "");
  // Only the page's own five can be highlighted. On page 2 that is 6 to 10; destination 11 in the
  // extra row is highlighted on page 3, as row (11 - 1) % 5 = 0.
  const int32_t before = (Page - 1) * kRowsPerPage;
  if (before < Selected && Selected < before + kRowsPerPage + 1)
    List->SelectRow((Selected - 1) % kRowsPerPage);
}

void THb_Stage_Info_TeleportSubForm::PrevPage() {
  // Paging stops at the first page and leaves Selected alone, so the highlight returns with its
  // page.
  Page = std::max(1, Page - 1);
  RebuildRows();
}

void THb_Stage_Info_TeleportSubForm::NextPage() {
  Page = std::min(PageCount, Page + 1);
  RebuildRows();
}

// Destination must be within 1..Count because it indexes Pictures; both callers check this.
// Without WithPicture the picture shown before stays.
void THb_Stage_Info_TeleportSubForm::Select(int32_t Destination, bool WithPicture) {
  Selected = Destination;
  TeleportButton->Visible = true;
  if (WithPicture) PictureIndex = Pictures[size_t(Destination)];
}

void THb_Stage_Info_TeleportSubForm::ClearSelection() {
  Selected = -1;
  TeleportButton->Visible = false;
  PictureIndex = -1;
}

void THb_Stage_Info_TeleportSubForm::ClickRow(int32_t Row) {
  // Row 0 of page 2 is destination 6, and its sixth row is 11, so the extra row can be clicked as
  // well.
  const int32_t destination = Row + (Page - 1) * kRowsPerPage + 1;
  if (Row < 0 || destination > Count) return;
  // A second click on the selected destination takes the selection back, together with the button
  // and the picture.
  if (destination == Selected && TeleportButton->Visible) return ClearSelection();
  Select(destination, true);
}

void THb_Stage_Info_TeleportSubForm::DblClickRow(int32_t Row) {
  const int32_t destination = Row + (Page - 1) * kRowsPerPage + 1;
  if (Row < 0 || destination > Count) return;
  // Selects without the toggle of ClickRow, so the destination is set whatever the preceding click
  // did.
  Select(destination, false);
  AskTeleport();
}

std::string THb_Stage_Info_TeleportSubForm::Question(const std::string& Destination) {
  // The blank is kept as the separator: "Harbour (12,30)" gives "Port to Harbour It cost 1 Point.
  // Are you sure?". A text without a blank adds no place.
  const size_t blank = Destination.find(' ');
  const std::string place =
      blank == std::string::npos ? std::string() : Destination.substr(0, blank + 1);
  return "Port to " + place + "It cost 1 Point. Are you sure?";
}

void THb_Stage_Info_TeleportSubForm::AskTeleport() {
  if (Count == 0 || TeleportRefused()) return;
  if (LocalPlayer && LocalPlayer->TeamRole == stage_pages_detail::kTeamMember)
    return ShowTimedMessage("Cant do in team", 1000);
  // Only a destination of the list is asked about.
  Chosen = Selected >= 1 && Selected <= Count ? Selected : 0;
  if (Chosen == 0) return;
  if (MsgBox3) {
    // Accepting runs Teleport, which uses Chosen and not Selected; declining brings back the stage
    // window hidden below.
    MsgBox3->ShowMessageBox(
        Question(Destinations[size_t(Chosen)]), false, [this] { Teleport(); },
        [] {
          if (StageForm) StageForm->Show();
        },
        false);
  }
  if (StageForm) StageForm->Hide();
}

void THb_Stage_Info_TeleportSubForm::Teleport() {
  namespace d = stage_pages_detail;
  if (Chosen <= 0) return;
  // A bag counts as 50 coins, so one bag alone is enough. With loose coins only, 2 are refused and
  // 3 pass.
  const int64_t coins = LocalPlayer
                            ? int64_t(LocalPlayer->CountItems(d::kSilverCoin)) +
                                  d::kCoinsPerBag * LocalPlayer->CountItems(d::kSilverCoinBag)
                            : 0;
  if (coins <= 2) return ShowTimedMessage("Insufficient sliver coins", 2000);
  if (FConnect) FConnect->Send(88, 10, uint32_t(Chosen));
  if (StageForm) StageForm->Hide();
}

// --- Instance page -----------------------------------------------------------------------

THb_Stage_DupSubForm::THb_Stage_DupSubForm() {
  namespace d = stage_pages_detail;
  d::PreparePage(*this, "THb_Stage_DupSubForm");
  // Same order as TSubTab, since the loop index is cast to the tab.
  const char* const names[] = {"Btn_DupInfo", "Btn_DupMember", "Btn_ChoseDup"};
  for (size_t i = 0; i < SubTabs.size(); ++i) {
    auto* tab = new THb_TabBtn(this);
    // The tabs stand side by side at X 21, 87 and 153.
    tab->SetPicture(names[i], 21 + 66 * int32_t(i), 51, 66, 22, true, 0, 0, 66, 22);
    tab->Focusable = false;
    tab->OnLeftDown = [this, i] { PressSubTab(TSubTab(i)); };
    SubTabs[i] = tab;
  }
  // One tab has to start pressed, because PressedSubTab reads the current tab from the buttons.
  SetTabPressed(*SubTabs[kChooseTab], true);
  // The arrows and the create button have nothing to do yet.
  PrevButton = d::Button(this, "Btn_ArrowL_1", 156, 420, 17, 27);
  NextButton = d::Button(this, "Btn_ArrowR_1", 229, 420, 17, 27);
  CreateButton = d::Button(this, "Btn_CreateDup", 282, 423, 88, 25);
}

THb_Stage_DupSubForm::~THb_Stage_DupSubForm() {
  if (StageDupPage == this) StageDupPage = nullptr;
}

THb_Stage_DupSubForm::TSubTab THb_Stage_DupSubForm::PressedSubTab() const {
  for (size_t i = 0; i < SubTabs.size(); ++i)
    if (SubTabs[i]->StayDown) return TSubTab(i);
  return kChooseTab;
}

namespace stage_pages_detail {

// Indexed by TSubTab, so the order has to follow the enum.
constexpr const char* kDupPictures[] = {"Form_StageDup_1", "Form_StageDup_2", "Form_StageDup_3"};

}  // namespace stage_pages_detail

void THb_Stage_DupSubForm::Show() {
  stage_page::AlignTo(*this, StageForm);
  TFq_Form::Show();
  // The stage window may carry another page's picture by now, so the one of the pressed tab is set
  // again.
  stage_pages_detail::SetStagePicture(stage_pages_detail::kDupPictures[PressedSubTab()]);
}

void THb_Stage_DupSubForm::PressSubTab(TSubTab Tab) {
  if (Tab != kChooseTab && !Unlocked) return;
  // Pressing the tab that is already down changes nothing, so the loop below runs only on a real
  // change and leaves exactly one tab down.
  if (SubTabs[Tab]->StayDown) return;
  for (THb_TabBtn* tab : SubTabs)
    SetTabPressed(*tab, tab == SubTabs[Tab]);
  stage_pages_detail::SetStagePicture(stage_pages_detail::kDupPictures[Tab]);
  // The info tab has no arrows; the create button is not touched by a tab change.
  PrevButton->Visible = NextButton->Visible = Tab != kInfoTab;
}
