/*
 * Shows the shared message board and exchanges its posts and deletions with the server. A click or
 * key checks the request locally, sets Busy and sends; the builders then read the text or the
 * selected line from the form itself, and the replies change the list and clear Busy. While Busy
 * is set, posting, deleting, searching and closing are refused. Each board line is spread over the
 * list's text, its looks, Column2 (time) and Column3 (writer), which must keep the same indexes.
 * Scrolling goes through SetTop, and the page numbers are derived from the top line.
 */
#include "panels/leave_word_form.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>

#include "features/events/event_manage.h"
#include "graphics/digit_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "panels/panel_links.h"
#include "panels/role_img_list.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/chat_archive.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

TXe_LeaveWordForm* Xe_LeaveWordForm = nullptr;

namespace {

constexpr std::string_view kBoardOwner = "board";
constexpr uint8_t kBoardMajor = 36;
// The look-byte of a world entry that holds the figure number.
constexpr size_t kEntryFigureByte = kLookFigure + 1;
constexpr int32_t kUnknownLook = 444'444'444;

// The board's lines: a click selects only through the board's rule, so the
// list's own selection on a click is undone before the board hears of it.
class TBoardLines final : public TXe_RoleImgList {
 public:
  using TXe_RoleImgList::TXe_RoleImgList;

  // The hook is taken out while the base class handles the click, so it cannot fire there, and the
  // old selection is put back afterwards. Only then is the hook called with the line under the
  // cursor. Clicking another writer's line therefore leaves the earlier selection in place.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override {
    const int16_t kept = SelectedIndex;
    IndexHook hook = std::move(OnItemSelect);
    // A moved-from object need not be empty, so the hook is cleared explicitly.
    OnItemSelect = nullptr;
    TXe_RoleImgList::LeftButtonUp(Shift, X, Y);
    OnItemSelect = std::move(hook);
    SelectedIndex = kept;
    if (IsBlockedByModal() || !OnItemSelect) return;
    const int32_t i = CursorIndex();
    if (i >= 0) OnItemSelect(i);
  }
};

void Log(const std::exception& Error, const char* Procedure) {
  platform::DeveloperLogLine(std::string(Error.what()) + "In <procedure TXe_LeaveWordForm." +
                             Procedure + ">");
}

// Returns a reference, so the empty name used without a local player is static and outlives the
// call.
const std::string& OwnName() {
  static const std::string none;
  return LocalPlayer ? LocalPlayer->Name : none;
}

// Look numbers 1 and 2 of a figure's 45 look digits: digits 1-9, and
// digits 10-15 followed by 10-12 again.
TRoleLook LookOf(uint8_t BodyKind, uint8_t Figure, const TPattDigits& Digits) {
  TRoleLook look;
  look.BodyKind = BodyKind;
  look.Figure = Figure;
  look.LookNumber1 = LookNumberOfDigits(Digits.data(), 9);
  // Only six digits are left after the first nine, so indexes 9 to 11 are used again to fill the
  // nine places.
  const uint8_t second[9] = {Digits[9],  Digits[10], Digits[11], Digits[12], Digits[13],
                             Digits[14], Digits[9],  Digits[10], Digits[11]};
  look.LookNumber2 = LookNumberOfDigits(second, 9);
  return look;
}

// The text is read from the editor when the body is built, not handed over by PostMessage, so the
// editor must still hold the checked message at that point.
void BuildPost(uint8_t, uint32_t, net::BodyList& Out) {
  if (!Xe_LeaveWordForm) return;
  Out.add(net::Body(kBoardMajor, 1).bytes(Xe_LeaveWordForm->MessageEdit->Text));
}

void BuildDelete(uint8_t, uint32_t, net::BodyList& Out) {
  if (!Xe_LeaveWordForm) return;
  // The request counts lines from 1: selected index 4 is sent as 5.
  Out.add(net::Body(kBoardMajor, 2).u16(uint16_t(Xe_LeaveWordForm->List->SelectedIndex + 1)));
}

// Turns a member function into a plain handler at compile time. A reply that arrives while no
// board exists is dropped.
template <void (TXe_LeaveWordForm::*Handler)(std::string_view)>
void OnBoard(std::string_view Payload) {
  if (Xe_LeaveWordForm) (Xe_LeaveWordForm->*Handler)(Payload);
}

}  // namespace

std::string BoardTimeText(double When) {
  const TDateParts p = DecodeDateTime(When);
  // Month, day and a 24-hour time: the whole stays on the time column's
  // one line beside the writer's name.
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d %02d:%02d", p.Month, p.Day, p.Hour, p.Minute);
  return text;
}

// Joins the values as decimal text, so 1, 2, 3 gives 123, and a value of 10 or more takes several
// places. Nine values below 10 give at most 999999999 and always fit; longer texts can pass
// INT32_MAX and raise the error. A Count of 0 raises it too, since an empty text is not a number.
int32_t LookNumberOfDigits(const uint8_t* Digits, size_t Count) {
  std::string text;
  for (size_t i = 0; i < Count; ++i)
    text += std::to_string(Digits[i]);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > INT32_MAX)
    throw net::RangeError("look number out of range ");
  return int32_t(value);
}

TXe_LeaveWordForm::TXe_LeaveWordForm() {
  ClassTag = "TXe_LeaveWordForm";
  SetPicture("form_module", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 14, 44);

  MessageEdit = new TFq_Editor(this);
  MessageEdit->SetPicture("editorBG", 27, 343, 260, 22, true, 0, 0, 125, 25);
  MessageEdit->SetColor(0xFFFFFF);
  MessageEdit->SetMaxLength(int32_t(kMessageBytes));
  MessageEdit->AllowPaste = true;
  MessageEdit->SetText("Come here");
  MessageEdit->OnEnter = [this] { PostMessage(); };

  PostButton =
      NewActionButton(this, "btn_ok_1", 27 + 260 + 4, 342, 70, 25, [this] { PostMessage(); });
  DeleteButton = NewActionButton(this, "btn_clear", 27 + 260 + 4, 342 + 25 + 7, 70, 25,
                                 [this] { DeleteOwnMessage(); });

  FindEdit = new TFq_Editor(this);
  FindEdit->SetPicture("editorBG", 132, 375, 120, 22, true, 0, 0, 125, 25);
  FindEdit->SetColor(0xFFFFFF);
  FindEdit->SetMaxLength(14);
  FindButton =
      NewActionButton(this, "btn_SeekName", 132 - 75, 374, 70, 25, [this] { DoForwardFind(); });

  const int32_t closeX = (kWidth - 70) / 2, closeY = kHeight - 12 - 25;
  CloseButton = NewPictureButton(this, "Btn_Close_1", closeX, closeY, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (TFq_FixedButton* close :
       {CloseButton, NewPictureButton(this, "Btn_Close_s_1", 366, 5, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CloseWindow(); };
  }
  PreviousButton = NewActionButton(this, "Arrow_L2", closeX - 36 - 27, closeY - 30, 27, 19,
                                   [this] { PreviousPage(); });
  NextButton = NewActionButton(this, "Arrow_R2", closeX + 70 + 6, closeY - 30, 27, 19,
                               [this] { NextPage(); });
  // Created last, so it lies under the editors its rows' box overlaps.
  auto* list = new TBoardLines(this);
  List = list;
  List->RowHeight = 60;
  List->TextIndent = 52;
  List->TextAlign = 2;
  List->SetBounds(18, 42, 300, 337);
  List->Column2X = 125;
  List->Column2Color = 0x8000;
  List->Column3Color = 0x1594FF;
  List->SetColor(0xFFFFFF);
  List->AltColor = 0xFFFF00;
  List->ActiveColor = 0x2E32FF;
  List->StyledText = true;
  List->WheelEnabled = false;
  List->OnItemSelect = [this](int32_t i) { SelectOwnLine(i); };
  List->OnItemDblClick = [this](int32_t i) { WhisperToWriter(i); };
  Visible = false;
}

TXe_LeaveWordForm::~TXe_LeaveWordForm() {
  if (Xe_LeaveWordForm == this) Xe_LeaveWordForm = nullptr;
}

// Ownership is decided by the writer's name, as the lines keep no writer id. The range check lets
// callers pass -1 or an index past the end.
bool TXe_LeaveWordForm::IsOwnLine(int32_t Index) const {
  return Index >= 0 && size_t(Index) < List->Column3.size() &&
         List->Column3[size_t(Index)] == OwnName();
}

void TXe_LeaveWordForm::SetTop(int64_t Top) {
  const int64_t last = std::max<int64_t>(0, int64_t(List->Count()) - kPageLines);
  List->TopIndex = int32_t(std::clamp<int64_t>(Top, 0, last));
}

void TXe_LeaveWordForm::AddBoardLine(const std::string& Text, const std::string& Time,
                                     const std::string& Name, const TRoleLook& Look) {
  // A line without text is never added, so neither are its columns: the
  // columns stay in step with the lines.
  if (Text.empty()) return;
  List->AddRoleLine(Text, "", Look);
  List->Column2.push_back(Time);
  List->Column3.push_back(Name);
}

// The limit is counted from the lines now on the board, so the list must be up to date for it to
// hold. Busy is set before sending, which blocks a second post until a reply or ShowLast clears
// it.
void TXe_LeaveWordForm::PostMessage() {
  const std::string& text = MessageEdit->Text;
  if (Busy != 0 || text.empty()) return;
  if (!links::Ask(PanelLinks().CheckNameText, false, std::string_view(text)))
    return ShowTimedMessage("Illegal words in message", 2'000);
  const auto own = std::count_if(List->Column3.begin(), List->Column3.end(),
                                 [](const std::string& name) { return name == OwnName(); });
  if (own >= kOwnMessages) return ShowTimedMessage("3 messages at max", 3'000);
  Busy = 2;
  if (FConnect) FConnect->Send(kBoardMajor, 1, 0);
}

void TXe_LeaveWordForm::DeleteOwnMessage() {
  const int32_t selected = List->SelectedIndex;
  // A search can select another writer's line, so ownership is checked again here and not left to
  // the click rule.
  if (Busy != 0 || selected < 0 || !IsOwnLine(selected)) return;
  Busy = 1;
  if (FConnect) FConnect->Send(kBoardMajor, 2, 0);
}

void TXe_LeaveWordForm::SelectOwnLine(int32_t Index) {
  if (IsOwnLine(Index)) List->SelectedIndex = int16_t(Index);
}

void TXe_LeaveWordForm::WhisperToWriter(int32_t Index) {
  if (Index < 0 || size_t(Index) >= List->Column3.size()) return;
  const std::string& name = List->Column3[size_t(Index)];
  if (name == OwnName()) return ShowTimedMessage("Can't self talk", 2'000);
  // The line holds only a name, so the writer's id is looked up among the world's players at this
  // moment; no entry is taken as offline.
  const TWorldPlayer* writer = WHumManage ? WHumManage->WorldPlayerByName(name) : nullptr;
  if (!writer) return ShowTimedMessage("Player offline, can't talk", 2'000);
  if (InputBar) InputBar->SetWhisperTarget(writer->Id);
}

void TXe_LeaveWordForm::DoForwardFind() {
  if (Busy != 0 || FindEdit->Text.empty()) return;
  try {
    const int32_t selected = List->SelectedIndex;
    if (selected < 0) SetTop(0);
    const int32_t count = List->Count();
    int32_t found = -1;
    for (int32_t i = selected + 1; i < count; ++i) {
      if (size_t(i) < List->Column3.size() &&
          List->Column3[size_t(i)].find(FindEdit->Text) != std::string::npos) {
        found = i;
        break;
      }
    }
    if (found >= 0) {
      // Moves down a page at a time until the match is in view, then by single lines near the end.
      // With 20 lines, top 0 and a match at 12, the top goes to 5 and then 10, which shows 10 to
      // 14. With 12 lines, top 5 and a match at 11, it goes to 6 and then 7.
      while (found > List->TopIndex + kPageLines - 1) {
        const int32_t lastShown = List->TopIndex + kPageLines - 1;
        const int32_t before = List->TopIndex;
        SetTop(count - lastShown < 6 ? before + 1 : lastShown + 1);
        // SetTop may clamp the move away; without this exit the loop would then never end.
        if (List->TopIndex == before) break;
      }
      List->SelectedIndex = int16_t(found);
    } else {
      ShowTimedMessage("No messages found", 3'000);
      List->SelectedIndex = -1;
    }
    UpdatePages();
  } catch (const std::exception& e) {
    Log(e, "DoForwardFind");
  }
}

// Both divisions round up, and Page is counted back from the end, because the last page is always
// a full five lines when there are enough. With 12 lines there are 3 pages: top 0 leaves 7 lines
// below, or 2 pages, giving page 1; top 5 gives page 2 and top 7 page 3. An empty board shows 0 of
// 0.
void TXe_LeaveWordForm::UpdatePages() {
  const int32_t count = List->Count(), top = List->TopIndex;
  PageCount = uint8_t((count + kPageLines - 1) / kPageLines);
  if (top < count - kPageLines)
    Page = uint8_t(PageCount - (count - top - kPageLines + kPageLines - 1) / kPageLines);
  else
    Page = PageCount;
}

void TXe_LeaveWordForm::NextPage() {
  if (Page >= PageCount) return;
  ++Page;
  const int32_t count = List->Count(), top = List->TopIndex;
  // A last step shorter than a page stops at the final five lines: with 12 lines the top goes 0,
  // 5, 7.
  if (top < count - kPageLines) SetTop(count - top < 2 * kPageLines ? count - kPageLines : top + 5);
}

void TXe_LeaveWordForm::PreviousPage() {
  if (Page < 2) return;
  --Page;
  const int32_t top = List->TopIndex;
  // Going back steps from the present top and not from multiples of five: from 7 the top goes to 2
  // and then 0, which are still pages 2 and 1.
  if (top >= 1) SetTop(top < kPageLines ? 0 : top - kPageLines);
}

// Opening the board also drops a request that was still pending, so the window never opens locked.
void TXe_LeaveWordForm::ShowLast() {
  SetTop(int64_t(List->Count()) - kPageLines);
  Busy = 0;
  UpdatePages();
}

void TXe_LeaveWordForm::Show() {
  TFq_Form::Show();
  ShowLast();
}

void TXe_LeaveWordForm::CloseWindow() {
  if (Busy != 0) return;
  if (EventManage) EventManage->SetEventDone();
  Hide();
}

// Relies on Looks and Column3 sharing their indexes: the name at i decides whether the look at i
// is replaced. Other players' ids are ignored.
void TXe_LeaveWordForm::UpdateOwnLook1(uint32_t Id, int32_t LookNumber) {
  if (!LocalPlayer || LocalPlayer->CharId != Id) return;
  for (size_t i = 0; i < List->Looks.size(); ++i)
    if (IsOwnLine(int32_t(i))) List->Looks[i].LookNumber1 = LookNumber;
}

void TXe_LeaveWordForm::UpdateOwnLook2(uint32_t Id, int32_t LookNumber) {
  if (!LocalPlayer || LocalPlayer->CharId != Id) return;
  for (size_t i = 0; i < List->Looks.size(); ++i)
    if (IsOwnLine(int32_t(i))) List->Looks[i].LookNumber2 = LookNumber;
}

// Rebuilds the board from one reply. Each entry is a 4-byte id, a name with its length, 19 fixed
// bytes (two look bytes, two 4-byte look numbers, an 8-byte time, a text length) and the text.
// Broken data ends the reading with a log line, and the entries added before it stay. Page numbers
// are not updated here; Show does that through ShowLast.
void TXe_LeaveWordForm::RevAllLeaveWord(std::string_view Payload) {
  try {
    List->Clear();
    List->Column2.clear();
    List->Column3.clear();
    net::Reader r(Payload);
    while (r.remaining() >= 2) {
      r.need(5);
      r.skip(4);  // the writer's id is not kept
      const std::string name = r.pstr();
      r.need(1 + 1 + 4 + 4 + 8 + 1);
      TRoleLook look;
      look.BodyKind = r.u8();
      look.Figure = r.u8();
      look.LookNumber1 = r.i32();
      look.LookNumber2 = r.i32();
      const double when = r.f64();
      const size_t length = r.u8();
      // The full sent length is consumed before the text is cut to kMessageBytes, so the next
      // entry is still read from its proper start.
      r.need(length);
      const std::string text = r.bytes(length).substr(0, kMessageBytes);
      AddBoardLine(text, BoardTimeText(when), name, look);
    }
  } catch (const std::exception& e) {
    Log(e, "RevAllLeaveWord");
  }
}

// Adds one new message. The reply carries only the writer's id, so name and look come from the
// local player or the world's player list, and a writer found in neither is shown as Unknown. The
// failure path clears Busy as well, or the window would stay locked.
void TXe_LeaveWordForm::RevLeaveWord(std::string_view Payload) {
  try {
    net::Reader r(Payload);
    r.need(4 + 8);
    const uint32_t id = r.u32();
    const double when = r.f64();
    const std::string text = r.rest().substr(0, kMessageBytes);
    const bool own = LocalPlayer && LocalPlayer->CharId == id;
    std::string name = "Unknown";
    TRoleLook look{0, 0, kUnknownLook, kUnknownLook};
    if (own) {
      name = LocalPlayer->Name;
      look = LookOf(LocalPlayer->BodyType, LocalPlayer->LookVariant, LocalPlayer->PattDigits);
    } else if (const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr) {
      name = e->Name;
      look = LookOf(e->Look[kLookBody], e->Look[kEntryFigureByte], e->LookDigits);
    }
    if (List->Count() > kMaxLines - 1) List->DeleteLine(0);
    AddBoardLine(text, BoardTimeText(when), name, look);
    // Only the player's own post scrolls to the end; a message from someone else leaves the view
    // where it was.
    if (own) SetTop(int64_t(List->Count()) - kPageLines);
    Busy = 0;
    UpdatePages();
  } catch (const std::exception& e) {
    Busy = 0;
    Log(e, "RevLeaveWord");
  }
}

void TXe_LeaveWordForm::RevClearLeaveWord(std::string_view Payload) {
  try {
    net::Reader r(Payload);
    r.need(2);
    const uint16_t index = r.u16();
    // An index the board does not hold deletes nothing.
    if (index < List->Count()) {
      // Has to be worked out before the deletion changes the count. With 12 lines and top 7 the
      // view is at the end, so after the deletion it moves to top 6 and still shows five lines.
      const bool atEnd = List->Count() - List->TopIndex <= kPageLines;
      List->DeleteLine(index);
      if (atEnd) SetTop(int64_t(List->Count()) - kPageLines);
      // Clamps the top again, as the shorter list may have a lower last position.
      SetTop(List->TopIndex);
    }
    Busy = 0;
    UpdatePages();
  } catch (const std::exception& e) {
    Busy = 0;
    Log(e, "RevClearLeaveWord");
  }
}

// Uses List without a check, so it may be called only once the constructor has created the list.
void TXe_LeaveWordForm::SetColor(uint32_t AColor) {
  TFq_Form::SetColor(AColor);
  List->SetColor(AColor);
  List->StyledText = AColor != 0;
  List->Column2Color = AColor != 0 ? 0xFF00 : 0x8000;
}

void TXe_LeaveWordForm::PaintTree(TFq_HInputDevice& Device) {
  // The list's bar follows the board's selection.
  List->ActiveIndex = List->SelectedIndex;
  TFq_Form::PaintTree(Device);
}

void TXe_LeaveWordForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  Tju_Chinese::DrawText(p.X + 190, p.Y + 408, Color != 0 ? 2 : 0, Color, ShadowColor, 20, 16, "/");
  const auto digits = [](uint8_t n) { return int32_t(std::to_string(n).size()); };
  // The page number is right-aligned against the slash: each digit beyond the first moves its
  // start 12 pixels left, so page 7 starts at 176 and page 12 at 164. The page count starts at a
  // fixed 202 and grows to the right.
  DrawNumberWithSet(p.X + 176 - 12 * (digits(Page) - 1), p.Y + 408, Page, 6, 9, false, false);
  DrawNumberWithSet(p.X + 202, p.Y + 408, PageCount, 6, 9, false, false);
}

void RegisterLeaveWordMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      kBoardMajor, 3,
      [](std::string_view) {
        if (Xe_LeaveWordForm) Xe_LeaveWordForm->Show();
      },
      kBoardOwner);
  Handlers.on(kBoardMajor, 4, OnBoard<&TXe_LeaveWordForm::RevAllLeaveWord>, kBoardOwner);
  Handlers.on(kBoardMajor, 5, OnBoard<&TXe_LeaveWordForm::RevLeaveWord>, kBoardOwner);
  Handlers.on(kBoardMajor, 6, OnBoard<&TXe_LeaveWordForm::RevClearLeaveWord>, kBoardOwner);
  Handlers.on(
      kBoardMajor, 7,
      [](std::string_view Payload) {
        if (!Xe_LeaveWordForm) return;
        // Cleared before the payload is read, so the window unlocks whatever the two bytes say.
        Xe_LeaveWordForm->Busy = 0;
        net::Reader r(Payload);
        const uint8_t a = r.u8(), b = r.u8();
        if (a == 1 && b == 7) ShowTimedMessage("Banned", 2'000);
      },
      kBoardOwner);
  Builders.on(kBoardMajor, 1, BuildPost, kBoardOwner);
  Builders.on(kBoardMajor, 2, BuildDelete, kBoardOwner);
}
