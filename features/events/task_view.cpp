/*
 * Builds and draws the quest log from the local player's quest flags and progress table.
 * RefreshQuests fills Names and States together, so one line number serves both: a click hands it
 * to ShowQuestText, and Paint uses it to choose the icon. NameBar holds the first line on screen
 * and is shared by the list, the icons and the page counter. Toggle refreshes before it shows the
 * form, because Show works out the last page from the number of names.
 */
#include "features/events/task_view.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "graphics/pic_db.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text_plus.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "player/local_player.h"
#include "player/player.h"

Tux_TaskView* Ux_TaskView = nullptr;

namespace {

namespace tvf = tables::mark_field;
constexpr uint16_t kTaskHiddenOffset = 517;
constexpr uint8_t kTaskActive = 3;
constexpr uint8_t kTaskFinished = 4;
constexpr uint32_t kTaskGrey = 8'421'504;  // $00BBGGRR
constexpr uint32_t kTaskBlue = 16'711'680;
// This is 0x1594FF: red 255, green 148, blue 21, an orange.
constexpr uint32_t kTaskNameColour = 1'414'399;

// $00BBGGRR to an RGB565 pixel.
int32_t TaskPixel16(uint32_t colour) {
  // Red and blue keep their top 5 bits and green its top 6. Grey, with 128 in each part, gives 16,
  // 32 and 16, which pack to 0x8410.
  const uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  return int32_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

TFq_FixedButton* TaskButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                            int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  return b;
}

void DrawTaskPic(const std::string& name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOfName(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

// Sections 00..99 of a quest text: a '#' opens the section named by the two
// characters after it, and its text starts at the third.
std::array<std::string, 100> TaskSections(std::string_view text) {
  // "#01Go#02Back" gives section 1 "Go" and section 2 "Back". Text before the first marker is
  // dropped, and a number that comes twice has its texts joined.
  std::array<std::string, 100> sections;
  int32_t current = -1;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '#') {
      const char a = i + 1 < text.size() ? text[i + 1] : 0;
      const char b = i + 2 < text.size() ? text[i + 2] : 0;
      // A marker without two digits sets -1, so the text after it is skipped up to the next '#'.
      current = a >= '0' && a <= '9' && b >= '0' && b <= '9' ? (a - '0') * 10 + (b - '0') : -1;
      // This may step past the end after a cut-off marker; the loop condition then ends the scan.
      i += 3;
      continue;
    }
    if (current >= 0) sections[size_t(current)] += text[i];
    ++i;
  }
  return sections;
}

}  // namespace

void Tux_SelectText::WheelDown(TShiftState Shift, TPoint MousePos, bool& Handled) {
  if (!WheelLocked) TFq_SelectText::WheelDown(Shift, MousePos, Handled);
}

void Tux_SelectText::WheelUp(TShiftState Shift, TPoint MousePos, bool& Handled) {
  if (!WheelLocked) TFq_SelectText::WheelUp(Shift, MousePos, Handled);
}

Tux_TaskView::Tux_TaskView() {
  ClassTag = "Tux_TaskView";
  SetPicture("form_taskview_1", 80, 60, 432, 367, true, 0, 0, 432, 367);
  Title = new TFq_Memo(this);
  Title->SetBounds(235, 54, 180, 20);
  Title->Focusable = false;
  Title->SetColor(kTaskBlue);
  Names = new Tux_SelectText(this);
  Names->SetBounds(40, 57, 170, 240);
  // Ten rows of 24 pixels fill the height of 240. Paint places the icons with the same step, so
  // the row height, kRows and the icon step must change together.
  Names->SetLineHeight(24);
  Names->SetHeight(240);
  // The list must move by whole pages, as Paint finds an icon's row from the line number modulo
  // kRows.
  Names->WheelLocked = true;
  Names->SetColor(kTaskNameColour);
  Names->OnItemClick = [this](int32_t i) { ShowQuestText(i); };
  TextPanel = new TFq_SelectTextPlus(this);
  TextPanel->SetBounds(219, 85, 190, 238);
  TextPanel->SetColor(0);
  NameBar = new TFq_ScrollButton(this);
  NameBar->SetPosition(0);
  NameBar->Left = 255;
  NameBar->Top = 55;
  NameBar->Width = 9;
  NameBar->SetThumbPicture("bar_H4", 0, 0, 9, 20);
  NameBar->SetTrackHeight(230);
  // The bar is not shown, but its Position still drives the list; the two arrow buttons move it.
  NameBar->Visible = false;
  Names->AttachScrollBar(NameBar);
  TextBar = new TFq_ScrollButton(this);
  TextBar->Left = 565;
  TextBar->Top = 82;
  TextBar->Width = 9;
  TextBar->SetThumbPicture("bar_H4", 0, 0, 9, 20);
  TextBar->SetTrackHeight(200);
  TextBar->Visible = false;
  TextPanel->AttachScrollBar(TextBar);
  PrevButton = TaskButton(this, "Arrow_L3", 74, 298, 21, 21);
  PrevButton->OnLeftUp = [this] { NameBar->PageUp(); };
  NextButton = TaskButton(this, "Arrow_R3", 137, 298, 21, 21);
  NextButton->OnLeftUp = [this] { NameBar->PageDownThumb(); };
  PageCounter = new TFq_Memo(this);
  PageCounter->SetBounds(80, 300, 70, 20);
  PageCounter->Focusable = false;
  PageCounter->SetColor(kTaskBlue);
  // The close art is 17 pixels square.
  SmallCloseButton = TaskButton(this, "Btn_Close_s_1", 382, 24, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  CloseButton = TaskButton(this, "Btn_Close_1", 187, 332, 56, 20);
  CloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

// Clears the global only when it points to this object, so destroying another instance leaves it
// alone.
Tux_TaskView::~Tux_TaskView() {
  if (Ux_TaskView == this) Ux_TaskView = nullptr;
}

void Tux_TaskView::Toggle() {
  if (Visible) {
    Hide();
    return;
  }
  RefreshQuests();
  Show();
}

void Tux_TaskView::Show() {
  TFq_Form::Show();
  // Opens on the last page.
  const int32_t pages = (Names->Count() + kRows - 1) / kRows;
  // One step for each page and one more: 25 lines make 3 pages and 4 steps. The last page matters
  // because RefreshQuests puts the quests in progress after the finished ones.
  for (int32_t i = 0; i <= pages; ++i)
    NameBar->PageDownThumb();
}

const std::vector<uint16_t>& Tux_TaskView::FlagRecords() {
  // The cache is keyed on the table's address and record count, not on its contents. The null test
  // stands before the RecordCount call, so a missing table is not dereferenced.
  if (flagRecordsOf_ != MarkTable || !MarkTable || flagRecordsCount_ != MarkTable->RecordCount()) {
    // One extra slot lets a flag number be used directly as the index; slot 0 stays unused.
    flagRecords_.assign(kFlagsScanned + 1, 0);
    flagRecordsOf_ = MarkTable;
    flagRecordsCount_ = MarkTable ? MarkTable->RecordCount() : 0;
    if (MarkTable)
      for (uint16_t n = 1; n <= kFlagsScanned; ++n)
        flagRecords_[n] = MarkTable->IndexOfWord258(n);
  }
  return flagRecords_;
}

// The one place that adds lines, so Names and States keep the same length and order. MarkTable
// must not be null; RefreshQuests checks it before any line is added.
void Tux_TaskView::AddLine(uint32_t Record, uint32_t Colour, uint8_t State) {
  const tables::RecordView r = MarkTable->Record(Record);
  std::string name = r.Str(tvf::Name, tvf::TextCapacity);
  // An empty line would not be listed and would put the icons out of step.
  if (name.empty()) name = " ";
  Names->AddColorLine(name, TaskPixel16(Colour), false, "");
  States.push_back({r.U16(tvf::Id), State});
}

// Starts at the quest's header record and walks forward to the first record with a nonzero Number,
// whose id stands for the quest in the log. If the table ends first, nothing is added.
void Tux_TaskView::AddActiveQuest(uint32_t HeaderIndex) {
  uint32_t c = HeaderIndex;
  while (c <= MarkTable->RecordCount() && MarkTable->Record(c).U16(tvf::Number) == 0)
    ++c;
  if (c > MarkTable->RecordCount()) return;
  const uint16_t id = MarkTable->Record(c).U16(tvf::Id);
  // Several progress entries may lead to the same completion record; only the first gets a line. A
  // finished line with that id does not count as a duplicate.
  for (const TTaskLine& line : States)
    if (line.CompletionId == id && line.State == kTaskActive) return;
  // For a quest in progress the hidden mark is read from the header record, for a finished one
  // from the flag's own record.
  if (MarkTable->Record(HeaderIndex).U8(kTaskHiddenOffset) != 0) return;
  AddLine(c, kTaskBlue, kTaskActive);
}

void Tux_TaskView::RefreshQuests() {
  if (!LocalPlayer || (LocalPlayer->FlagsChanged == 0 && LocalPlayer->ProgressChanged == 0)) return;
  // The names, the scroll position and the states are reset together; a leftover in one would
  // shift the icons and the clicks.
  Names->Clear();
  NameBar->Reset();
  States.clear();
  if (MarkTable) {
    const std::vector<uint16_t>& records = FlagRecords();
    for (uint16_t n = 1; n <= kFlagsScanned; ++n) {
      if (LocalPlayer->TestFlagBit(n) == 0 || records[n] == 0) continue;
      if (MarkTable->Record(records[n]).U8(kTaskHiddenOffset) != 0) continue;
      AddLine(records[n], kTaskGrey, kTaskFinished);
    }
    for (uint16_t s = 1; s <= TPlayerProgress::kProgressEntries; ++s) {
      const uint16_t header = LocalPlayer->ProgressTable[s].Id;
      if (header == 0) continue;
      const uint16_t h = MarkTable->IndexOf(header);
      if (h != 0) AddActiveQuest(h);
    }
  }
  // With both markers at 0 the next call returns at once and keeps the lists as they are.
  LocalPlayer->FlagsChanged = 0;
  LocalPlayer->ProgressChanged = 0;
}

void Tux_TaskView::ShowQuestText(int32_t Line) {
  if (Line < 0 || size_t(Line) >= States.size() || States[size_t(Line)].State == 0) return;
  if (!MarkTable || !LocalPlayer) return;
  const uint16_t id = States[size_t(Line)].CompletionId;
  // A quest's header id is its completion id less one: completion 12 belongs to header 11. The
  // progress table is searched by the header id.
  const uint16_t header = uint16_t(id - 1);
  const uint16_t slot = header == 0 ? 0 : LocalPlayer->ProgressSlotById(header);
  const uint8_t step = slot == 0 ? 0 : LocalPlayer->ProgressTable[slot].Value;
  std::string name;
  Names->GetLine(Line, name);
  Title->Clear(false);
  Title->AddLine(name);
  TextPanel->ClearAll();
  TextBar->Reset();
  std::string text = MarkTable->RecordOf(header).Str(tvf::Text, tvf::TextCapacity);
  // Text without a leading marker becomes section 1, so "Find him" is shown when the progress
  // value is 1.
  if (text.empty() || text[0] != '#') text = "#01" + text;
  const std::array<std::string, 100> sections = TaskSections(text);
  // A slot means the quest is still in progress and its value picks the section. Without a slot
  // the quest counts as over, and section 99 or a fixed text is shown.
  if (slot != 0) {
    // Steps past 99 name no section.
    if (step < 100 && !sections[step].empty()) TextPanel->AddMessage(sections[step], 0, false, 0);
  } else {
    TextPanel->AddMessage(sections[99].empty() ? "Quest over" : sections[99], 0, false, 0);
  }
}

void Tux_TaskView::Paint() {
  if (!Visible) return;
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  DrawTaskPic("Icon_FormBase_1", at.X + 222, at.Y + 294);
  const int32_t count = int32_t(States.size());
  const int32_t top = std::max(0, NameBar->Position);
  // With 25 lines and top at 20 this is min(29, 24) = 24. An empty log gives -1, so the loop does
  // not run.
  const int32_t last = std::min(top + kRows - 1, count - 1);
  // Cleared on each paint, or a short last page would keep icons of the page before.
  Icons.fill({});
  for (int32_t r = top; r <= last; ++r) {
    const uint8_t state = States[size_t(r)].State;
    Icons[size_t(r % kRows)] = state == kTaskActive     ? "icon_nopass_1"
                               : state == kTaskFinished ? "icon_pass_1"
                                                        : "";
  }
  const int32_t pages = count / kRows + (count % kRows != 0 ? 1 : 0);
  const std::string counter = std::to_string(top / kRows + 1) + "/" + std::to_string(pages);
  const int32_t width = 8 * int32_t(counter.size());
  // The memo is rewritten only when the counter's text changes, not on each paint.
  if (PageCounter->Lines.empty() || PageCounter->Lines[0] != counter) {
    PageCounter->Clear(false);
    PageCounter->AddLine(counter);
  }
  // Keeps the counter centred on 115 at 8 pixels a character: "2/3" is 24 wide and starts at 103.
  PageCounter->Left = 115 - width / 2;
  PageCounter->Width = width;
  for (int32_t j = 0; j < kRows; ++j)
    if (!Icons[size_t(j)].empty()) DrawTaskPic(Icons[size_t(j)], at.X + 22, at.Y + 57 + 24 * j);
}

void RegisterWindowClasses_taskView(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("Tux_TaskView", WindowClass<Tux_TaskView>("features/events", {&Ux_TaskView}));
}
