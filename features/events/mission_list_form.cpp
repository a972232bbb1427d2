// The quest list window's controls, paging and drawing. The quest model it
// draws from lives in mission_list.cpp.
#include <algorithm>
#include <string>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "features/events/mission_detail.h"
#include "features/events/mission_list.h"
#include "features/events/mission_review.h"
#include "graphics/pic_db.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "text/chinese.h"

namespace {

namespace mlf = tables::mark_field;
// Byte offset in a mark table record where PaintStoryColumn finds the level for its "LV" label;
// zero there means no label.
constexpr uint16_t kMissionLevelOffset = 516;
constexpr uint32_t kMissionWhite = 0xFFFFFF;
constexpr int32_t kMissionRowsStory = 9;
// Three columns of nine cells, the same grid that BuildControls lays out.
constexpr int32_t kMissionRowsGrid = 27;
constexpr const char* kQuestFinishedHint = "(Quest finished)";

TFq_FixedButton* MissionButton(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                               int32_t y, int32_t w, int32_t h, const std::string& hint = {}) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  if (!hint.empty()) {
    b->SetHint(hint);
    b->ShowHint = true;
  }
  return b;
}

void DrawMissionPic(const std::string& name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOfName(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

std::string QuestName(uint16_t headerId) {
  return MarkTable ? MarkTable->GetName(headerId) : std::string();
}

// One look of a grid button; the picture is only switched when it changes.
void SetQuestLook(TFq_FixedButton& b, bool done) {
  const char* name = done ? "Btn_MissonList_2" : "Btn_MissonList";
  // Painting comes through here for each shown quest on each paint, so the name comparison spares
  // a SetPicture call per button.
  if (b.PictureName != name) b.SetPicture(name, b.Left, b.Top, 134, 25, true, 0, 0, 134, 25);
  // Grid buttons are reused across pages; clearing the hint keeps the finished text of an earlier
  // quest off an open one.
  b.SetHint(done ? kQuestFinishedHint : "");
  b.ShowHint = done;
}

}  // namespace

// Dresses a reusable button for one quest; the review window's rows go through it too. Tag must
// carry the quest id, since the click handlers read it back to know which quest was meant.
void ShowQuestButton(TFq_FixedButton& Button, uint16_t HeaderId, bool Done) {
  SetQuestLook(Button, Done);
  Button.Visible = true;
  if (Button.Caption != QuestName(HeaderId)) {
    Button.SetCaption(QuestName(HeaderId));
    Button.LayoutCaption();
  }
  Button.Tag = HeaderId;
}

void PaintLockedQuest(int32_t CellX, int32_t CellY, const std::string& Name) {
  DrawMissionPic("Icon_MissonList_2", CellX, CellY);
  const int32_t len = int32_t(Name.size());
  // Centres the name in a 110 pixel field, counting 8 pixels per byte: 10 bytes give 12 + (110 -
  // 80) / 2 = 27 pixels from the cell's left. Above 13 bytes the text spreads out on both sides of
  // the field. The width stays at least 8 even for an empty name.
  Tju_Chinese::DrawText(CellX + 12 + (110 - 8 * len) / 2, CellY + 4, 0, kMissionWhite, 0,
                        std::max(8, 8 * len), 16, Name);
}

// Stacks three pieces upwards from the cell's top. Rows are 54 pixels apart and buttons 25 high,
// which leaves a gap of 29 pixels for them.
void PaintStoryArrow(int32_t X, int32_t CellY) {
  DrawMissionPic("Icon_Arrow_2", X + 120, CellY - 10);
  DrawMissionPic("Icon_Arrow_9", X + 120, CellY - 20);
  DrawMissionPic("Icon_Arrow_9", X + 120, CellY - 30);
}

void THv_MissionList::BuildControls() {
  SetPicture("From_MissionList", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  SetColor(kMissionWhite);
  CloseButton = MissionButton(this, "Btn_Close_1", 267, 571, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = MissionButton(this, "Btn_Close_s_1", 595, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  PrevButton = MissionButton(this, "Btn_ArrowUp_4", 582, 254, 21, 21, "Previous");
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = MissionButton(this, "Btn_ArrowDn_4", 582, 341, 21, 21, "Next");
  NextButton->OnLeftUp = [this] { NextPage(); };
  LastButton = MissionButton(this, "Btn_LastPage", 582, 371, 21, 24, "Last page");
  LastButton->OnLeftUp = [this] { LastPage(); };
  FirstButton = MissionButton(this, "Btn_TopPage", 582, 221, 21, 24, "First page");
  FirstButton->OnLeftUp = [this] { FirstPage(); };
  StoryTab = MissionButton(this, "Btn_Story_Tab", 141, 13, 86, 31);
  StoryTab->OnLeftUp = [this] { SelectTab(1); };
  // The Down and Up buttons of a tab share one place and one action; SelectTab leaves exactly one
  // of each pair visible.
  MissionTabDown = MissionButton(this, "Btn_Mission_Tab", 206, 13, 86, 31);
  MissionTabDown->OnLeftUp = [this] { SelectTab(2); };
  MissionTabUp = MissionButton(this, "Btn_Mission_Tab", 206, 13, 86, 31);
  MissionTabUp->OnLeftUp = [this] { SelectTab(2); };
  MiniTabDown = MissionButton(this, "Btn_MiniMission_Tab", 271, 13, 100, 31);
  MiniTabDown->OnLeftUp = [this] { SelectTab(3); };
  MiniTabUp = MissionButton(this, "Btn_MiniMission_Tab", 271, 13, 100, 31);
  MiniTabUp->OnLeftUp = [this] { SelectTab(3); };
  ReviewButton = MissionButton(this, "Btn_Review", 266, 46, 134, 25);
  ReviewButton->OnLeftUp = [this] { ReviewClick(); };
  ReviewButton->Visible = false;
  for (int32_t c = 1; c <= 3; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      // Columns 1 to 3 start at 58, 230 and 402, rows 1 to 9 at 90 to 522 in steps of 54. The
      // paint methods work out the same cell corners on their own, so both must change together.
      TFq_FixedButton* b =
          MissionButton(this, "Btn_MissonList", 172 * c - 114, 54 * r + 36, 134, 25);
      b->Visible = false;
      // Tag is read at click time, so the handler follows whatever quest the last paint put on the
      // button.
      b->OnLeftUp = [this, b] { QuestButtonClick(b->Tag); };
      // Column and row are packed the way GridButton unpacks them: column 2, row 3 sits in slot
      // 23.
      Grid[size_t(c * 10 + r)] = b;
    }
  // Has to come last, because SelectTab sets state on the tab buttons and hides the grid through
  // ResetPages.
  SelectTab(1);
}

TFq_FixedButton* THv_MissionList::GridButton(int32_t c, int32_t r) const {
  if (c < 1 || c > 3 || r < 1 || r > 9) return nullptr;
  return Grid[size_t(c * 10 + r)];
}

// PaintRows turns buttons on but not off, so changing page or tab has to clear the grid first, or
// cells from the old page would stay clickable.
void THv_MissionList::HideGrid() {
  for (TFq_FixedButton* b : Grid)
    if (b) {
      b->Visible = false;
      b->SetHint("");
      b->ShowHint = false;
    }
}

const TMissionTable& THv_MissionList::CurrentTable() const {
  return Tab == 2 ? MissionList2 : Tab == 3 ? MissionList3 : MissionList;
}

void THv_MissionList::Show() {
  TFq_FixedForm::Show();
  ResetPages();
  // Kept for PaintStoryColumn, which uses it to decide whether the review button appears.
  AllDone = AllGroupQuestsDone();
  if (!AllDone || !ReviewButton) return;
  const char* look = Hv_MissionReviewForm && Hv_MissionReviewForm->AllReviewQuestsDone()
                         ? "Btn_Review_2"
                         : "Btn_Review";
  if (ReviewButton->PictureName != look)
    ReviewButton->SetPicture(look, ReviewButton->Left, ReviewButton->Top, 134, 25, true, 0, 0, 134,
                             25);
}

void THv_MissionList::ResetPages() {
  Page = 1;
  PageCount = 1;
  if (Tab == 1) {
    // 20 quests on 9 rows give 20 / 9 + 1 = 3 pages; 18 give 3 and drop back to 2, plus one when
    // the review button needs a page of its own. With a remainder the last page still has a free
    // cell for it.
    int32_t n = StoryCount / kMissionRowsStory + 1;
    if (StoryCount % kMissionRowsStory == 0) {
      --n;
      // The extra page holds the review button.
      if (AllGroupQuestsDone()) ++n;
    }
    // An empty chain still has page 1, and the upper bound keeps the count inside its byte.
    PageCount = uint8_t(std::clamp(n, 1, 255));
  } else {
    const TMissionTable& t = CurrentTable();
    int32_t n = t.Count / kMissionRowsGrid + 1;
    if (t.Count % kMissionRowsGrid == 0) --n;
    // Rows name their own page, so a table with few rows can still reach further: 20 rows with one
    // on page 3 give 3 pages.
    for (uint16_t i = 1; i <= t.Count; ++i)
      n = std::max<int32_t>(n, t.Row(i).Page);
    PageCount = uint8_t(std::clamp(n, 1, 255));
  }
  HideGrid();
}

void THv_MissionList::SelectTab(uint8_t ATab) {
  // Tab must be set before ResetPages, which counts pages for the tab it finds there.
  Tab = std::clamp<uint8_t>(ATab, 1, 3);
  ResetPages();
  StoryTab->StayDown = Tab == 1;
  StoryTab->Look = Tab == 1 ? 2 : 0;
  MissionTabDown->Visible = Tab != 1;
  MissionTabUp->Visible = Tab == 1;
  MissionTabDown->StayDown = Tab == 2;
  MissionTabDown->Look = Tab == 2 ? 2 : 0;
  MiniTabDown->Visible = Tab == 3;
  MiniTabUp->Visible = Tab != 3;
  MiniTabDown->StayDown = true;
  MiniTabDown->Look = 2;
}

void THv_MissionList::PrevPage() {
  if (Page > 1) --Page;
  HideGrid();
}

void THv_MissionList::NextPage() {
  if (Page < PageCount) ++Page;
  HideGrid();
}

void THv_MissionList::LastPage() {
  Page = PageCount;
  HideGrid();
}

void THv_MissionList::FirstPage() {
  Page = 1;
  HideGrid();
}

void THv_MissionList::QuestButtonClick(int32_t QuestId) {
  // Checked before the narrowing cast, which would turn 65,537 into quest 1.
  if (QuestId < 0 || QuestId > 65'535) return;
  ShowQuestDetail(uint16_t(QuestId), true);
}

void THv_MissionList::ShowQuestDetail(uint16_t QuestId, bool LfgAllowed) {
  if (QuestId == 0 || !MarkTable || MarkTable->IndexOf(QuestId) == 0 || !Hv_MissonSubInfo) return;
  Hv_MissonSubInfo->ShowQuest(QuestId, LfgAllowed);
  // The route comes from the first matching row of the open tab's table; a route of 0 is not
  // passed on.
  const TMissionTable& t = CurrentTable();
  for (uint16_t i = 1; i <= t.Count; ++i)
    if (t.Row(i).QuestId == QuestId) {
      if (t.Row(i).RouteId != 0) Hv_MissonSubInfo->SetRoute(t.Row(i).RouteId);
      break;
    }
}

void THv_MissionList::ReviewClick() {
  if (!AllGroupQuestsDone()) return;
  Hide();
  if (Hv_MissionReviewForm) Hv_MissionReviewForm->Show();
}

void THv_MissionList::PaintStoryColumn(int32_t X, int32_t Y) {
  for (int32_t i = 1; i <= kMissionRowsStory; ++i) {
    const int32_t index = (Page - 1) * kMissionRowsStory + i;
    const int32_t cellX = X + 58, cellY = Y + 90 + 54 * (i - 1);
    TFq_FixedButton& b = *GridButton(1, i);
    if (index > StoryCount) {
      // The cell right after the last quest belongs to the review button, which moves to that
      // row's height.
      if (index == StoryCount + 1) {
        const bool shown = AllDone && Page == PageCount;
        ReviewButton->Visible = shown;
        if (shown) ReviewButton->SetPosition(58, b.Top);
      }
      break;
    }
    const uint16_t header = StoryIndex[size_t(index)];
    if (header == 0 || !MarkTable) continue;
    const tables::RecordView rec = MarkTable->Record(header);
    const uint16_t id = rec.U16(mlf::Id);
    if (const uint8_t level = rec.U8(kMissionLevelOffset); level != 0)
      Tju_Chinese::DrawText12(b.Left + X + 90, b.Top + Y - 13, 0, kMissionWhite, 0, 30, 16,
                              "LV" + std::to_string(level));
    switch (StoryState(uint16_t(index))) {
      case TQuestState::Done:
        ShowQuestButton(b, id, true);
        break;
      case TQuestState::Available:
        ShowQuestButton(b, id, false);
        break;
      case TQuestState::Locked:
        // The locked picture is painted in the button's place, so the button has to go or it could
        // still be clicked.
        b.Visible = false;
        PaintLockedQuest(cellX, cellY, QuestName(id));
        break;
    }
    // The first quest of the chain has none before it and gets no arrow.
    if (Page != 1 || i != 1) PaintStoryArrow(X, cellY);
  }
  // Y + 252 is the top of the fourth cell, 90 + 54 * 3.
  if (Page == 3) PaintStoryArrow(X, Y + 252);
}

void THv_MissionList::PaintRows(int32_t X, int32_t Y) {
  const TMissionTable& t = CurrentTable();
  for (uint16_t i = 1; i <= t.Count; ++i) {
    const TMissionRow& row = t.Row(i);
    if (row.QuestId == 0 || row.Page != Page) continue;
    // A row off the grid would address a button that does not exist.
    TFq_FixedButton* b = GridButton(row.Column, row.Row);
    if (!b) continue;
    const int32_t cellX = X + 58 + 172 * (row.Column - 1), cellY = Y + 90 + 54 * (row.Row - 1);
    if (row.Level != 0) {
      Tju_Chinese::DrawText12(b->Left + X + 90, b->Top + Y - 13, 0, kMissionWhite, 0, 30, 16,
                              "LV" + std::to_string(row.Level));
      // On tabs 2 and 3 a level brings the group icon with it; on the story tab the row's
      // GroupIcon flag decides.
      if (Tab != 1) DrawMissionPic("Icon_Group", b->Left + X, b->Top + Y - 16);
    }
    if (Tab == 1 && row.GroupIcon) DrawMissionPic("Icon_Group", b->Left + X, b->Top + Y - 16);
    const TQuestState state = RowState(row);
    if (state == TQuestState::Locked) {
      PaintLockedQuest(cellX, cellY, QuestName(row.QuestId));
      continue;
    }
    ShowQuestButton(*b, row.QuestId, state == TQuestState::Done);
  }
}

void THv_MissionList::PaintLines(int32_t X, int32_t Y) {
  for (uint16_t n = 1; n <= LineCount; ++n) {
    const TMissionLine& line = MissionLines[n];
    if (line.Piece == 0 || line.Tab != Tab || line.Page != Page) continue;
    const std::string name = "Icon_Arrow_" + std::to_string(line.Piece);
    // Piece 9 repeats downwards and piece 10 to the right, 10 pixels a step: a piece 9 with Count
    // 3 lands at y, y + 10 and y + 20. Other pieces stay on one spot.
    for (int32_t k = 0; k < line.Count; ++k) {
      const int32_t x = X + line.X + (line.Piece == 10 ? 10 * k : 0);
      const int32_t y = Y + line.Y + (line.Piece == 9 ? 10 * k : 0);
      DrawMissionPic(name, x, y);
    }
  }
}

void THv_MissionList::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  const std::string counter = std::to_string(Page) + "/" + std::to_string(PageCount);
  // A two-digit page number makes the counter wider, so it starts 6 pixels further left.
  Tju_Chinese::DrawText12(at.X + (Page > 9 ? 577 : 583), at.Y + 303, 0, kMissionWhite, 0,
                          8 * int32_t(counter.size()), 16, counter);
  if (Tab == 1) {
    PaintStoryColumn(at.X, at.Y);
  } else {
    ReviewButton->Visible = false;
  }
  PaintRows(at.X, at.Y);
  PaintLines(at.X, at.Y);
}
