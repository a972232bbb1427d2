/*
 * Builds and paints the GM console's window as a view of a TGmForm, the model, which holds the
 * texts, rows and states. The constructor creates the controls of the pages once, and SelectPage
 * then switches their visibility. Clicks call the model's methods, while grids, memos and check
 * boxes read the model again at each paint. Paint starts with SyncFromModel, which closes the
 * window or changes the page as the model asks and exchanges the text of the bound edit boxes.
 * Controls keep pointers into the model, so it must outlive the window.
 */
#include "tools/gm_console_window.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graphics/primitives.h"
#include "gui/components/button.h"
#include "gui/lists/combo_box.h"
#include "gui/lists/editor.h"
#include "gui/lists/tree_list.h"
#include "gui/manager/ui_handler.h"
#include "platform/display_globals.h"
#include "text/chinese.h"
#include "tools/gm_console_texts.h"
#include "tools/gm_texts.h"

// Set by ShowGmConsoleWindow when it builds the window and cleared by the window's destructor.
TGmConsoleWindow* GmConsoleWindow = nullptr;

namespace {

constexpr uint32_t kGmText = 0xFFFFFF;     // $00BBGGRR
constexpr uint32_t kGmHeading = 0x00FFFF;  // yellow
constexpr uint32_t kGmRule = 0x808080;
// Read as blue 00, green C0, red FF, this is orange.
constexpr uint32_t kGmMark = 0x00C0FF;  // the selected tab and row
// The tab buttons start at 14 and are 22 high, so they end at 36; page contents begin 8 pixels
// below.
constexpr int32_t kGmPageTop = 44;
// These numbers are positions in the constructor's caption list. Moving a caption there means
// changing them here too.
constexpr int32_t kGmCentrePage = 6, kGmShoutPage = 7, kGmRolesPage = 0;

const std::vector<std::string> kGmNoLines;  // the second name list: nothing fills it

// The rectangle holds its last pixels, not the ones after them: x 10 with w 4 covers 10 to 13. A
// width or height of 1 therefore gives a straight rule, which TGmCellGrid uses for its lines.
// Without a frame buffer, or with an empty size, nothing is drawn.
void GmFrame(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  if (!FrameBuffer || w <= 0 || h <= 0) return;
  TRect r{x, y, x + w - 1, y + h - 1};
  FrameRect16(ScreenWidth, ScreenHeight, FrameBuffer, r, colour, 1);
}

void GmText12(int32_t x, int32_t y, uint32_t colour, const std::string& text) {
  Tju_Chinese::DrawText12(x, y, 0, colour, 0, 0, 0, text);
}

// The text cut to the bytes that fit in a cell, never inside a double-byte
// character.
std::string GmFitting(const std::string& text, int32_t width) {
  // A byte takes 6 pixels, so a cell 116 wide holds 19 bytes. A negative width counts as no room,
  // which keeps the conversion to size_t from giving a huge number.
  const size_t most = size_t(std::max(width / 6, 0));
  if (text.size() <= most) return text;
  size_t n = 0;
  while (n < most) {
    // A byte from 0x81 up starts a two-byte character. With room for 3 bytes, a text of two such
    // characters is cut to the first one, 2 bytes, because the second would end at byte 4. Reading
    // text[n] stays in range, as n is below most and the text is longer than most.
    const size_t step = uint8_t(text[n]) >= 0x81 ? 2 : 1;
    if (n + step > most) break;
    n += step;
  }
  return text.substr(0, n);
}

void GmPlace(TFq_GrBasic& control, int32_t x, int32_t y, int32_t w, int32_t h) {
  control.SetPosition(x, y);
  control.SetSize(w, h);
}

}  // namespace

// --- Grid -------------------------------------------------------------------------

TGmGridView::TGmGridView(TFq_GrBasic* Parent, const TGmForm::Grid* Rows,
                         std::array<int32_t, 3> Widths)
    : TFq_Component(Parent), Rows(Rows), Widths(Widths) {
  // The rows are not copied: the view keeps the pointer and sees rows added later without being
  // told. A null pointer leaves an empty frame.
  ClassTag = "TGmGridView";
}

// The grid has no scroll bar; it shows the end of the list. With 30 rows and room for 26 the first
// one drawn is row 4, and with 20 rows it is row 0. Paint and LeftButtonUp both use this, so a
// click finds the row that is drawn under it.
int32_t TGmGridView::TopRow() const {
  const int32_t fit = std::max(Height / kRowHeight, 1);
  const int32_t count = Rows ? int32_t(Rows->size()) : 0;
  return std::max(count - fit, 0);
}

void TGmGridView::Paint() {
  const TPoint at = AbsolutePos();
  GmFrame(at.X, at.Y, Width, Height, kGmRule);
  if (!Rows) return;
  // Unlike in TopRow, the fit is not raised to 1 here, so a view lower than one row draws its
  // frame and no text.
  const int32_t fit = Height / kRowHeight;
  for (int32_t i = 0; i < fit; ++i) {
    const int32_t row = TopRow() + i;
    if (size_t(row) >= Rows->size()) break;
    const int32_t y = at.Y + i * kRowHeight;
    // The mark is inset by a pixel at both sides to leave the outer frame visible.
    if (row == CurrentRow) GmFrame(at.X + 1, y, Width - 2, kRowHeight, kGmMark);
    int32_t x = at.X + 3;
    for (size_t c = 0; c < 3; ++c) {
      // Row 0 is the heading and is drawn in its own colour; it is not pinned, so it leaves the
      // view once the list outgrows it. The 4 pixels taken off the width keep neighbouring columns
      // apart.
      GmText12(x, y + 2, row == 0 ? kGmHeading : kGmText,
               GmFitting((*Rows)[size_t(row)][c], Widths[c] - 4));
      x += Widths[c];
    }
  }
}

void TGmGridView::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::LeftButtonUp(Shift, X, Y);
  if (IsBlockedByModal() || !Rows) return;
  // Adding TopRow turns the place on screen into an index in the list: with the top at 4, a click
  // on the third drawn row gives 6.
  const int32_t row = TopRow() + (Y - AbsolutePos().Y) / kRowHeight;
  if (row < 0 || size_t(row) >= Rows->size()) return;
  CurrentRow = row;
  // CurrentRow is set before the callback, so the callback already finds the new selection.
  if (OnRowClick) OnRowClick(row, (Shift & ssCtrl) != 0);
}

// --- Memo ---------------------------------------------------------------------------

TGmMemoView::TGmMemoView(TFq_GrBasic* Parent, const std::vector<std::string>* Lines)
    : TFq_Component(Parent), Lines(Lines) {
  ClassTag = "TGmMemoView";
  // The memo just displays lines, so it does not take the focus. As in the grid, the lines are
  // read through the pointer at each paint.
  Focusable = false;
}

void TGmMemoView::Paint() {
  const TPoint at = AbsolutePos();
  GmFrame(at.X, at.Y, Width, Height, kGmRule);
  if (!Lines) return;
  const size_t fit = size_t(std::max((Height - 4) / kLineHeight, 0));
  // The sizes are unsigned, so they are compared before subtracting; a short list would otherwise
  // wrap to a huge start index.
  const size_t first = Lines->size() > fit ? Lines->size() - fit : 0;
  for (size_t i = first; i < Lines->size(); ++i)
    GmText12(at.X + 4, at.Y + 3 + int32_t(i - first) * kLineHeight, kGmText,
             GmFitting((*Lines)[i], Width - 8));
}

// --- Empty grid -------------------------------------------------------------------------

TGmCellGrid::TGmCellGrid(TFq_GrBasic* Parent, std::vector<int32_t> ColumnWidths, int32_t RowCount)
    : TFq_Component(Parent), Widths(std::move(ColumnWidths)), Rows(RowCount) {
  ClassTag = "TGmCellGrid";
}

void TGmCellGrid::Paint() {
  const TPoint at = AbsolutePos();
  GmFrame(at.X, at.Y, Width, Height, kGmRule);
  // Rows that do not fit are left out: the organisation page asks for 100 rows at a height of 20,
  // so 20 are ruled.
  const int32_t shown = std::min(Rows, Height / kRowHeight);
  int32_t x = at.X;
  // The last column needs no rule, because the frame closes it. Five columns of 64 give rules at
  // 64, 128, 192 and 256. Writing the test as c + 1 also keeps an empty width list from wrapping
  // below zero.
  for (size_t c = 0; c + 1 < Widths.size(); ++c) {
    x += Widths[c];
    if (x >= at.X + Width) break;
    GmFrame(x, at.Y, 1, shown * kRowHeight, kGmRule);
  }
  for (int32_t r = 1; r <= shown; ++r)
    GmFrame(at.X, at.Y + r * kRowHeight, Width, 1, kGmRule);
  // A negative CurrentRow means that no row is marked.
  if (CurrentRow >= 0 && CurrentRow < shown)
    GmFrame(at.X + 1, at.Y + CurrentRow * kRowHeight, Width - 2, kRowHeight, kGmMark);
}

void TGmCellGrid::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::LeftButtonUp(Shift, X, Y);
  if (IsBlockedByModal()) return;
  const int32_t row = (Y - AbsolutePos().Y) / kRowHeight;
  // The limit is the one Paint uses, so a row that is not drawn cannot be selected; a click below
  // the last row leaves the selection as it was.
  if (row >= 0 && row < std::min(Rows, Height / kRowHeight)) CurrentRow = row;
}

// --- Check box ---------------------------------------------------------------------------

TGmCheckBox::TGmCheckBox(TFq_GrBasic* Parent, std::string Text, int32_t X, int32_t Y, int32_t W)
    : TFq_Component(Parent) {
  ClassTag = "TGmCheckBox";
  Caption = std::move(Text);
  SetPosition(X, Y);
  SetSize(W, 14);
}

// The box keeps no state of its own. It asks Checked at each paint and so follows the model
// whoever changed it; without that callback it is drawn empty.
void TGmCheckBox::Paint() {
  const TPoint at = AbsolutePos();
  GmFrame(at.X, at.Y + 1, 12, 12, kGmText);
  if (Checked && Checked() && FrameBuffer) {
    TRect tick{at.X + 3, at.Y + 4, at.X + 8, at.Y + 9};
    FillRect16(ScreenWidth, ScreenHeight, FrameBuffer, tick, kGmMark);
  }
  GmText12(at.X + 16, at.Y + 1, kGmText, Caption);
}

void TGmCheckBox::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Component::LeftButtonUp(Shift, X, Y);
  if (IsBlockedByModal() || !OnToggle) return;
  // The callback receives the opposite of the present state and has to store it, or the box looks
  // unchanged at the next paint.
  OnToggle(!(Checked && Checked()));
}

// --- The window -------------------------------------------------------------------------------

TGmConsoleWindow::TGmConsoleWindow(TGmForm& Console) : Model(Console) {
  ClassTag = "TGmConsoleWindow";
  SetPicture("panel15", kLeft, kTop, kWidth, kHeight, true, 0, 0, 50, 50);
  SetBorders(15, 15, 15, 15);
  // The position in this list is the page number used by SelectPage, Model.PageIndex and the page
  // argument of the Add functions.
  const std::array<std::string, TGmForm::kPages> captions{
      "TabSheet1",           gmcaption::kTabNames, gmcaption::kTabOnline,
      gmcaption::kTabGuild,  "Function",           gmcaption::kTabTeleport,
      gmcaption::kTabCentre, gmcaption::kTabShout, "IP:"};
  for (int32_t p = 0; p < TGmForm::kPages; ++p)
    Tabs[size_t(p)] = AddButton(-1, captions[size_t(p)], 14 + p * 82, 14, 80, [this, p] {
      // The model has to learn of the new page too: SyncFromModel selects Model.PageIndex on the
      // next paint and would otherwise switch straight back.
      Model.PageIndex = p;
      SelectPage(p);
    });
  // The pages must be built before the first SelectPage, which uses ChannelBoxes, RoleMemos_ and
  // CentrePanes_ without testing them.
  BuildFunctionPage();
  BuildCentrePage();
  BuildShoutPage();
  BuildOtherPages();
  Visible = false;
}

TGmConsoleWindow::~TGmConsoleWindow() {
  // With the pointer cleared, the next ShowGmConsoleWindow builds a new window instead of using
  // the deleted one.
  if (GmConsoleWindow == this) GmConsoleWindow = nullptr;
}

// A negative Page puts the button on no page, so SelectPage never touches its visibility; the tabs
// are made this way. A null Action leaves the button without a click handler from here.
TFq_Button* TGmConsoleWindow::AddButton(int32_t Page, const std::string& Caption, int32_t X,
                                        int32_t Y, int32_t W, TFq_GrBasic::Hook Action) {
  auto* b = new TFq_Button(this);
  b->SetPicture("btn_module_1", X, Y, W, 22, true, 0, 0, 60, 22);
  b->SetCaption(Caption);
  if (Action) b->OnLeftUp = std::move(Action);
  return Page < 0 ? b : OnPage(Page, b);
}

// With a Value the box is bound to that string of the model: it starts with the string's text, and
// SyncFromModel keeps the two equal. The pointer is kept, so the string must stay at its address.
// A null Value gives a box whose text stays in the box.
TFq_Editor* TGmConsoleWindow::AddEditor(int32_t Page, int32_t X, int32_t Y, int32_t W,
                                        std::string* Value) {
  auto* e = OnPage(Page, new TFq_Editor(this));
  e->SetPicture("editorBG", X, Y, W, 20, true, 0, 0, 50, 20);
  e->SetColor(0xFFFFFF);
  if (Value) {
    e->SetText(*Value);
    Bound_.push_back({e, Value, *Value});
  }
  return e;
}

// Labels are plain records painted by Paint, not controls, so SelectPage does not handle them.
// Inner names the inner page of the GM centre on which the label appears; a negative value shows
// it on the whole page.
void TGmConsoleWindow::AddLabel(int32_t Page, int32_t X, int32_t Y, std::string Text,
                                int32_t Inner) {
  Labels_.push_back({Page, X, Y, std::move(Text), Inner});
}

void TGmConsoleWindow::BuildFunctionPage() {
  constexpr int32_t p = TGmForm::kFunctionPage;
  AddLabel(p, 16, kGmPageTop + 4, "ID:");
  // This box is not bound to the model, unlike the two below it.
  IDEdit = AddEditor(p, 80, kGmPageTop, 80, nullptr);
  IDEdit->SetText("0");
  AddLabel(p, 16, kGmPageTop + 28, "String:");
  StrEdit = AddEditor(p, 80, kGmPageTop + 24, 210, &Model.StrEdit);
  AddLabel(p, 16, kGmPageTop + 52, gmcaption::kOwnAccount);
  GSIDEdit = AddEditor(p, 80, kGmPageTop + 48, 120, &Model.GSIDEdit);
  Button62 = AddButton(p, gmcaption::kMappedId, 206, kGmPageTop + 47, 84,
                       [this] { Model.Button62Click(); });

  AddLabel(p, 16, kGmPageTop + 78, gmcaption::kMuteChannels);
  // Counts the visible boxes, which decide the position. The box after the hidden one takes its
  // place: box 6 is laid out with shown at 5, so it stands second in the second row, at x 84.
  int32_t shown = 0;
  for (int32_t b = 0; b < TGmForm::kChannelBoxes; ++b) {
    auto* box = OnPage(p, new TGmCheckBox(this, gmcaption::kChannelBoxes[b], 16 + (shown % 4) * 68,
                                          kGmPageTop + 96 + (shown / 4) * 18, 64));
    box->Checked = [this, b] { return Model.ChannelChecks[size_t(b)]; };
    box->OnToggle = [this, b](bool on) { Model.ChannelBoxClick(b, on); };
    ChannelBoxes[size_t(b)] = box;
    // "盟(32)" is hidden.
    if (b == 5)
      box->Visible = false;
    else
      ++shown;
  }
  // The value beside this label is Model.Label26, which Paint draws at x 252 on the same height.
  AddLabel(p, 220, kGmPageTop + 115, "Key:");
  auto* headset = OnPage(p, new TGmCheckBox(this, gmcaption::kHeadset, 16, kGmPageTop + 138, 80));
  headset->Checked = [this] { return Model.HeadsetCheck; };
  headset->OnToggle = [this](bool on) { Model.HeadsetCheck = on; };

  auto* memo5 = OnPage(p, new TGmMemoView(this, &Model.Memo5));
  GmPlace(*memo5, 16, kGmPageTop + 160, 280, 230);
  Button37 = AddButton(p, "Clear", 16, kGmPageTop + 396, 60, [this] { Model.Button37Click(); });
  auto* memo10 = OnPage(p, new TGmMemoView(this, &Model.Memo10));
  GmPlace(*memo10, 90, kGmPageTop + 396, 140, 50);
  Button53 = AddButton(p, "Clear", 236, kGmPageTop + 396, 60, [this] { Model.Button53Click(); });

  // The command buttons that carry only their captions.
  int32_t i = 0;
  // Four buttons to a row, 108 pixels apart; i goes on to give the height of the block.
  for (const char* caption : gmcaption::kIdleCommands) {
    AddButton(p, caption, 310 + (i % 4) * 108, kGmPageTop + (i / 4) * 25, 104, nullptr);
    ++i;
  }
  // Adding 3 before dividing rounds up, so a part-filled row counts as a full one. From 49 to 52
  // captions make 13 rows, which puts the next controls at 44 + 325 + 8 = 377.
  const int32_t below = kGmPageTop + ((i + 3) / 4) * 25 + 8;
  AddLabel(p, 310, below + 4, "IP:");
  for (int32_t k = 0; k < 4; ++k)
    AddEditor(p, 340 + k * 46, below, 40, nullptr)->SetText("0");
  AddLabel(p, 530, below + 4, "Site:");
  const std::array<const char*, 4> answers{gmcaption::kAnswer1, gmcaption::kAnswer2,
                                           gmcaption::kAnswer3, gmcaption::kAnswer4};
  for (int32_t k = 0; k < 4; ++k) {
    AddLabel(p, 310 + k * 108, below + 30, answers[size_t(k)]);
    AddEditor(p, 344 + k * 108, below + 26, 66, nullptr);
  }
  const std::array<const char*, 3> ids{"ItemId", "SerialNo", "SerialVer"};
  for (int32_t k = 0; k < 3; ++k) {
    AddLabel(p, 310 + k * 144, below + 56, ids[size_t(k)]);
    AddEditor(p, 372 + k * 144, below + 52, 70, nullptr)->SetText("0");
  }

  // The mute length box, its memo and the character choice: read by nothing.
  ComboBox1 = OnPage(p, new THv_ComboBox(this));
  ComboBox1->SetPicture("editorBG", 310, below + 82, 70, 20, true, 0, 0, 50, 20);
  ComboBox1->SetColor(0xFFFFFF);
  ComboBox1->SetArrowPicture("");
  ComboBox1->SetupDropDown();
  for (const char* item : {"1", "3", "5", gmcaption::kForever})
    ComboBox1->AddItem(item);
  ComboBox1->SetText(Model.ComboBox1);
  // Bound by hand, since AddEditor makes plain edit boxes. The last field records the text both
  // sides hold now, so the first sync finds no difference.
  Bound_.push_back({ComboBox1, &Model.ComboBox1, Model.ComboBox1});
  Memo6 = OnPage(p, new TGmMemoView(this, &Model.Memo6));
  GmPlace(*Memo6, 400, below + 82, 150, 34);
  AddLabel(p, 566, below + 84, gmcaption::kPickRole);
  const std::array<const char*, 2> roles{gmcaption::kRole1, gmcaption::kRole2};
  for (int32_t k = 0; k < 2; ++k) {
    auto* box = OnPage(p, new TGmCheckBox(this, roles[size_t(k)], 566 + k * 70, below + 102, 66));
    // The two boxes act as a choice of one: both compare their number with CharacterChoice, so
    // picking one clears the other. The new state is ignored, so clicking the ticked box leaves it
    // ticked.
    box->Checked = [this, k] { return Model.CharacterChoice == k; };
    box->OnToggle = [this, k](bool) { Model.CharacterChoice = k; };
    RoleChoice[size_t(k)] = box;
  }
}

void TGmConsoleWindow::BuildCentrePage() {
  constexpr int32_t p = kGmCentrePage;
  const std::array<const char*, 3> inner{gmcaption::kCentreOnline, gmcaption::kCentreChannels,
                                         gmcaption::kCentreLetters};
  for (int32_t k = 0; k < 3; ++k)
    CentreTabs[size_t(k)] = AddButton(p, inner[size_t(k)], 16 + k * 84, kGmPageTop, 80, [this, k] {
      CentrePage = k;
      // The outer page stays the same when an inner tab is clicked, and SelectPage returns at once
      // for the page already shown. Resetting ShownPage_ makes it work through the visibility
      // again.
      ShownPage_ = -1;
      SelectPage(Model.PageIndex);
    });
  constexpr int32_t top = kGmPageTop + 30;
  StringGrid3 = new TGmGridView(this, &Model.StringGrid3, {120, 300, 120});
  GmPlace(*StringGrid3, 16, top, 540, 416);
  // Controls of an inner page go on two lists: the page's own through OnPage, and the pane's.
  // SelectPage goes through the page first and then narrows the result to the chosen pane.
  CentrePanes_[0].push_back(OnPage(p, StringGrid3));

  StringGrid4 = new TGmGridView(this, &Model.StringGrid4, {90, 90, 540});
  GmPlace(*StringGrid4, 16, top, 728, 224);
  CentrePanes_[1].push_back(OnPage(p, StringGrid4));
  auto* memo7 = new TGmMemoView(this, &Model.Memo7);
  GmPlace(*memo7, 16, top + 232, 728, 184);
  CentrePanes_[1].push_back(OnPage(p, memo7));

  StringGrid5 = new TGmGridView(this, &Model.StringGrid5, {48, 150, 530});
  GmPlace(*StringGrid5, 16, top, 728, 272);
  // A click picks the letter's writer; with Ctrl it adds him to the
  // recipients, as the key held over the grid with the button down does.
  StringGrid5->OnRowClick = [this](int32_t row, bool ctrl) {
    // The click is handled between key down and key up, so it sees the Ctrl state of this click
    // and leaves none behind for the next one.
    Model.LetterGridKeyDown(ctrl);
    Model.LetterGridClick(row);
    Model.LetterGridKeyUp();
  };
  CentrePanes_[2].push_back(OnPage(p, StringGrid5));
  // The label is not in CentrePanes_; the 2 ties it to the letters pane instead.
  AddLabel(p, 16, top + 284, gmcaption::kReplyText, 2);
  Edit4 = AddEditor(p, 90, top + 280, 470, &Model.Edit4);
  CentrePanes_[2].push_back(Edit4);
  auto* memo8 = new TGmMemoView(this, &Model.Memo8);
  GmPlace(*memo8, 16, top + 308, 544, 108);
  CentrePanes_[2].push_back(OnPage(p, memo8));
  Button46 = AddButton(p, gmcaption::kSend, 580, top + 280, 70, [this] { Model.Button46Click(); });
  Button47 = AddButton(p, gmcaption::kClear, 580, top + 308, 70, [this] { Model.Button47Click(); });
  Button48 =
      AddButton(p, gmcaption::kFindPlayer, 580, top + 336, 70, [this] { Model.Button48Click(); });
  // AddButton has already put these buttons on the page. They join the third pane here, or they
  // would show on the other two inner pages as well. The casts give the list one element type.
  for (TFq_GrBasic* b : {static_cast<TFq_GrBasic*>(Button46), static_cast<TFq_GrBasic*>(Button47),
                         static_cast<TFq_GrBasic*>(Button48)})
    CentrePanes_[2].push_back(b);
}

void TGmConsoleWindow::BuildShoutPage() {
  constexpr int32_t p = kGmShoutPage;
  for (int32_t n = 0; n < TGmForm::kShoutLines; ++n) {
    // The edit boxes below bind to the strings inside this line, so the entries of Shouts must not
    // move while the window exists.
    TGmForm::ShoutLine& line = Model.Shouts[size_t(n)];
    const int32_t y = kGmPageTop + 8 + n * 34;
    AddLabel(p, 16, y + 4, gmcaption::kShoutLabels[n]);
    MsgEdits[size_t(n)] = AddEditor(p, 110, y, 380, &line.MsgEdit);
    TimeEdits[size_t(n)] = AddEditor(p, 500, y, 40, &line.TimeEdit);
    AddLabel(p, 546, y + 4, gmcaption::kShoutMinutes);
    StartButtons[size_t(n)] =
        AddButton(p, gmcaption::kShoutStart, 570, y - 1, 60, [this, n] { Model.StartShout(n); });
    StopButtons[size_t(n)] =
        AddButton(p, gmcaption::kShoutStop, 640, y - 1, 60, [this, n] { Model.StopShout(n); });
  }
  // Stands in the slot after the fifth line, at 44 + 8 + 170 = 222.
  Button59 = AddButton(p, gmcaption::kStopAll, 640, kGmPageTop + 8 + 5 * 34, 60,
                       [this] { Model.Button59Click(); });
}

void TGmConsoleWindow::BuildOtherPages() {
  // The name lists.
  const std::array<const char*, 2> roles{gmcaption::kRole1, gmcaption::kRole2};
  for (int32_t k = 0; k < 2; ++k)
    AddButton(kGmRolesPage, roles[size_t(k)], 16 + k * 64, kGmPageTop, 60, [this, k] {
      RolePage = k;
      // Reset for the same reason as with the inner tabs of the GM centre: the page does not
      // change, just the memo shown on it.
      ShownPage_ = -1;
      SelectPage(Model.PageIndex);
    });
  auto* memo1 = OnPage(kGmRolesPage, new TGmMemoView(this, &Model.Memo1));
  GmPlace(*memo1, 16, kGmPageTop + 30, 728, 416);
  auto* memo9 = OnPage(kGmRolesPage, new TGmMemoView(this, &kGmNoLines));
  GmPlace(*memo9, 16, kGmPageTop + 30, 728, 416);
  // Both memos cover the same area, and SelectPage shows the one whose position here equals
  // RolePage.
  RoleMemos_ = {memo1, memo9};

  // The message board.
  constexpr int32_t board = 1;
  // The widths add up to 331 within a grid of 332, with rules at 64, 113 and 183.
  StringGrid1 = OnPage(board, new TGmCellGrid(this, {64, 49, 70, 148}, 4));
  GmPlace(*StringGrid1, 16, kGmPageTop, 332, 4 * TGmCellGrid::kRowHeight);
  Memo2 = OnPage(board, new TGmMemoView(this, &Model.Memo2));
  GmPlace(*Memo2, 16, kGmPageTop + 74, 332, 118);
  AddEditor(board, 16, kGmPageTop + 200, 80, nullptr)->SetText("0");
  int32_t i = 0;
  for (const std::string& caption :
       {std::string("Refresh"), std::string("Delete"), std::string(gmcaption::kBanBucket),
        std::string(gmcaption::kUnbanBucket), std::string("Filter ID"), std::string("KeyWord")})
    AddButton(board, caption, 360, kGmPageTop + (i++) * 26, 90, nullptr);
  // Takes slot 6, below the six buttons numbered 0 to 5. The notice board is looked up at the
  // click, and nothing happens when no such window is found.
  Button55 = AddButton(board, gmcaption::kPublicBoard, 360, kGmPageTop + 6 * 26, 90, [] {
    if (TFq_Component* w = WindowOfClass("TNoticeBoardForm")) w->Show();
  });

  // Online players.
  constexpr int32_t online = 2;
  AddLabel(online, 16, kGmPageTop + 4, "ID:");
  AddEditor(online, 50, kGmPageTop, 100, nullptr);
  AddLabel(online, 16, kGmPageTop + 30, "Lock ID: 0");
  AddLabel(online, 16, kGmPageTop + 50, "Action: None");
  AddLabel(online, 16, kGmPageTop + 70, "0");
  // Made without callbacks, so it is drawn empty and a click does not change it.
  OnPage(online, new TGmCheckBox(this, "Photo", 16, kGmPageTop + 92, 60));
  i = 0;
  for (const char* caption : {gmcaption::kWatchOn, gmcaption::kFollowOn, gmcaption::kPhotoFolder})
    AddButton(online, caption, 200, kGmPageTop + (i++) * 26, 90, nullptr);

  // Organisations.
  constexpr int32_t guild = 3;
  AddLabel(guild, 16, kGmPageTop + 4, "ID:");
  AddEditor(guild, 50, kGmPageTop, 100, nullptr);
  AddButton(guild, "Search", 160, kGmPageTop - 1, 70, nullptr);
  AddLabel(guild, 16, kGmPageTop + 34, "Title: None");
  AddLabel(guild, 16, kGmPageTop + 52, "BirthDay: None");
  AddLabel(guild, 16, kGmPageTop + 70, "DismissDate: None");
  StringGrid2 = OnPage(guild, new TGmCellGrid(this, {64, 64, 64, 64, 64}, 100));
  GmPlace(*StringGrid2, 16, kGmPageTop + 94, 322, 20 * TGmCellGrid::kRowHeight);
  Memo3 = OnPage(guild, new TGmMemoView(this, &Model.Memo3));
  GmPlace(*Memo3, 360, kGmPageTop, 384, 200);
  Memo4 = OnPage(guild, new TGmMemoView(this, &Model.Memo4));
  GmPlace(*Memo4, 360, kGmPageTop + 210, 384, 204);

  // Teleport.
  constexpr int32_t teleport = 5;
  const std::array<const char*, 3> places{"SceneNum:", "X:", "Y:"};
  const std::array<const char*, 3> initial{"Edit6", "Edit7", "Edit8"};
  for (int32_t k = 0; k < 3; ++k) {
    AddLabel(teleport, 330, kGmPageTop + 4 + k * 28, places[size_t(k)]);
    AddEditor(teleport, 400, kGmPageTop + k * 28, 100, nullptr)->SetText(initial[size_t(k)]);
  }
  // The teleport tree starts empty and nothing adds places to it.
  TreeView1 = OnPage(teleport, new TGy_TreeList(this));
  TreeView1->SetLayout(16, kGmPageTop, 300, 400, 16, 2);
  // Used for its border: it has no lines and lies on the same rectangle as the tree.
  auto* treeFrame = OnPage(teleport, new TGmMemoView(this, &kGmNoLines));
  GmPlace(*treeFrame, 16, kGmPageTop, 300, 400);
  AddButton(teleport, "OK", 330, kGmPageTop + 90, 60, nullptr);
  Button36 = AddButton(teleport, "Close Form", 400, kGmPageTop + 90, 100,
                       [this] { Model.Button36Click(); });
}

void TGmConsoleWindow::SelectPage(int32_t Page) {
  // A page number outside the range falls back to the function page, so ShownPage_ is a valid
  // index after this call.
  if (Page < 0 || Page >= TGmForm::kPages) Page = TGmForm::kFunctionPage;
  // SyncFromModel calls this at each paint, so an unchanged page returns early. Code that changes
  // an inner page must set ShownPage_ to -1 first.
  if (Page == ShownPage_) return;
  ShownPage_ = Page;
  for (size_t p = 0; p < PageControls_.size(); ++p)
    for (TFq_GrBasic* c : PageControls_[p])
      c->Visible = int32_t(p) == Page;
  // The loop above has just shown the controls of the page, the hidden channel box among them, so
  // it is hidden again afterwards. The inner panes below depend on the same order.
  ChannelBoxes[5]->Visible = false;
  for (size_t k = 0; k < RoleMemos_.size(); ++k)
    RoleMemos_[k]->Visible = Page == kGmRolesPage && int32_t(k) == RolePage;
  for (int32_t k = 0; k < 3; ++k)
    for (TFq_GrBasic* c : CentrePanes_[k])
      c->Visible = Page == kGmCentrePage && k == CentrePage;
}

void TGmConsoleWindow::SyncFromModel() {
  // The model can close the window by clearing Visible. Nothing in this function opens it; that is
  // left to ShowGmConsoleWindow.
  if (!Model.Visible) {
    Hide();
    return;
  }
  Tabs[8]->Visible = Model.IpPageVisible;
  SelectPage(Model.PageIndex);
  // What was typed since the last frame goes to the console; what the
  // console changed otherwise comes into the box.
  for (Binding& b : Bound_) {
    // Synced holds the text both sides had after the last sync, which tells who changed it. With
    // Synced "5", a box at "7" sets the model to "7"; if the box still says "5" and the model "9",
    // the box becomes "9". When both changed, the box wins.
    if (b.Editor->Text != b.Synced)
      *b.Value = b.Editor->Text;
    else if (*b.Value != b.Synced)
      b.Editor->SetText(*b.Value);
    // Both sides now hold this text. With the old one left here, the next paint would take a text
    // set by the console for typing, and the box would overwrite later changes of the model.
    b.Synced = *b.Value;
  }
  for (int32_t n = 0; n < TGmForm::kShoutLines; ++n) {
    // A running line can be stopped but not edited or started again; a stopped line is the
    // reverse.
    const bool running = Model.Shouts[size_t(n)].Running;
    MsgEdits[size_t(n)]->ReadOnly = running;
    TimeEdits[size_t(n)]->ReadOnly = running;
    StartButtons[size_t(n)]->Enabled = !running;
    StopButtons[size_t(n)]->Enabled = running;
  }
}

void TGmConsoleWindow::Paint() {
  // Has to come first, because it may hide the window, which the next line tests, and because it
  // makes ShownPage_ valid for the tab lookup below.
  SyncFromModel();
  if (!Visible) return;
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  // The frame lies 2 pixels outside the button, so a tab of 80 by 22 gets a frame of 84 by 26.
  if (const TFq_Button* tab = Tabs[size_t(ShownPage_)])
    GmFrame(at.X + tab->Left - 2, at.Y + tab->Top - 2, tab->Width + 4, tab->Height + 4, kGmMark);
  for (const Label& l : Labels_)
    if (l.Page == ShownPage_ && (l.Inner < 0 || l.Inner == CentrePage))
      GmText12(at.X + l.X, at.Y + l.Y, kGmText, l.Text);
  if (ShownPage_ == TGmForm::kFunctionPage)
    GmText12(at.X + 252, at.Y + kGmPageTop + 115, kGmHeading, Model.Label26);
  // The chosen inner tab is framed like the outer one, so two marks show on this page.
  if (ShownPage_ == kGmCentrePage) {
    const TFq_Button* inner = CentreTabs[size_t(CentrePage)];
    GmFrame(at.X + inner->Left - 2, at.Y + inner->Top - 2, inner->Width + 4, inner->Height + 4,
            kGmMark);
  }
}

void TGmConsoleWindow::PaintTree(TFq_HInputDevice& Device) {
  // The base call comes first so that the grey lies over the buttons; the other way round they
  // would cover it.
  TFq_Form::PaintTree(Device);
  if (!Visible || ShownPage_ != kGmShoutPage || !FrameBuffer) return;
  // The buttons a line's state refuses are greyed.
  const TPoint at = AbsolutePos();
  for (int32_t n = 0; n < TGmForm::kShoutLines; ++n) {
    // Picks the button that SyncFromModel has disabled: Start while the line runs, Stop while it
    // does not.
    const TFq_Button* b =
        Model.Shouts[size_t(n)].Running ? StartButtons[size_t(n)] : StopButtons[size_t(n)];
    // Right and Bottom are one past the button, while the rectangle wants its last pixels, hence
    // the - 1.
    TRect r{at.X + b->Left, at.Y + b->Top, at.X + b->Right() - 1, at.Y + b->Bottom() - 1};
    BlendRect50(ScreenWidth, ScreenHeight, FrameBuffer, r, 0x404040);
  }
}

void TGmConsoleWindow::Hide() {
  TFq_Form::Hide();
  // Closing the window from its own side must reach the model too. When SyncFromModel calls Hide
  // the flag is already false, and setting it again changes nothing.
  Model.Visible = false;
}

// Does nothing without the console or the UI handler. The window is built and added to the handler
// on first use, then kept and shown again. Model.Visible is not set here, so it has to be true by
// the next paint, or SyncFromModel hides the window again.
void ShowGmConsoleWindow() {
  if (!GmForm || !UIHandler) return;
  if (!GmConsoleWindow) {
    GmConsoleWindow = new TGmConsoleWindow(*GmForm);
    UIHandler->AddWindow(GmConsoleWindow);
  }
  // Chosen before showing, so the window opens on the model's page.
  GmConsoleWindow->SelectPage(GmForm->PageIndex);
  GmConsoleWindow->Show();
}
