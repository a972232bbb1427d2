/*
 * Shows one page of public notices and keeps it in step with the server through messages of major
 * number 82. Opening, paging or refreshing sets PageAsked and sends a request; the replies then
 * fill the rows through RecvNoticeList and the page numbers through RecvPageInfo. A click on a row
 * stores the selection, hands the author to ReadNoticeForm and asks for the text, which
 * ShowNoticeText later puts into that window. Asking, opening and page handling are virtual, so
 * the guild board can reuse the row storage and the stepping with its own messages.
 */
#include "features/guild/notice_board.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "data/map_rules.h"
#include "features/guild/notice_dialogs.h"
#include "features/social/log_merge.h"
#include "features/social/mail_windows.h"
#include "graphics/mouse_info.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TNoticeBoardForm* NoticeBoardForm = nullptr;

namespace notice_board {

std::string NoticeTimeText(double Time) {
  std::string out;
  if (Time == 0 || !FormatMailTime(Time, out)) return {};
  return out;
}

// Rounds up by testing the remainder, so no sum can overflow: 23 notices at 10 a page give 2 + 1 =
// 3. A PerPage of 0 or less also counts as one page, which keeps the division valid, and the clamp
// keeps the result positive as a signed number.
int32_t PageCountOf(uint32_t Count, int32_t PerPage) {
  if (PerPage <= 0) return 1;
  const uint32_t per = uint32_t(PerPage);
  const uint32_t pages = Count / per + (Count % per != 0 ? 1 : 0);
  return pages == 0 ? 1 : int32_t(std::min<uint32_t>(pages, 0x7FFFFFFF));
}

// The reads must follow the order of the payload: name, title, eight bytes passed over, text
// length, author id, text. The length comes before the author id but the text after it, so it is
// held in between.
TNoticeText ReadNoticeText(std::string_view Payload) {
  net::Reader in(Payload);
  TNoticeText t;
  in.skip(in.u32());  // the author name: the row's is shown
  t.Title = in.bytes(in.u32());
  in.skip(8);
  const uint32_t length = in.u32();
  t.AuthorId = in.i32();
  t.Text = in.bytes(length);
  return t;
}

}  // namespace notice_board

namespace {

namespace nb = notice_board;

TFq_FixedButton* NoticeBoardButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                   int32_t w, int32_t h, std::function<void()> action) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(action);
  return b;
}

bool NoticeOwnAccountIsGameMaster() {
  return LocalPlayer && IsGameMasterKind(AccountKind(int32_t(LocalPlayer->Id)));
}

void NoticeSendNotice82(uint8_t Minor) {
  if (FConnect) FConnect->Send(82, Minor, 0);
}

// The rectangle of row i (1..) from its left edge: 620 x 20, 20 apart.
bool NoticeInRow(int32_t X, int32_t Y, int32_t Left, int32_t Top, int32_t Row) {
  const int32_t top = Top + 94 + 20 * (Row - 1);
  return X >= Left && X < Left + 620 && Y >= top && Y < top + 20;
}

}  // namespace

// --- The public board ------------------------------------------------------------------

TNoticeBoardForm::TNoticeBoardForm() {
  ClassTag = "TNoticeBoardForm";
  // Centred from the screen size at construction; on a screen 1024 wide the left edge is (1024 -
  // 658) / 2 = 183.
  SetPicture("Notice", (int32_t(ScreenWidth) - kWidth) / 2, (int32_t(ScreenHeight) - kHeight) / 2,
             kWidth, kHeight, false, 0, 0, 0, 0);
  // Hit by its rectangle, not by the picture's pixels.
  PixelHitTest = false;
  SmallCloseButton = NoticeBoardButton(this, "Btn_Close_S_1", 636, 23, 17, 17, [this] { Hide(); });
  CloseButton = NoticeBoardButton(this, "Btn_Close_1", 283, 356, 88, 25, [this] { Hide(); });
  AddNewButton = NoticeBoardButton(this, "Btn_AddNew_1", 200, 328, 67, 25, [this] { AddNew(); });
  PrevButton = NoticeBoardButton(this, "Btn_PrePage_1", 200, 301, 67, 25, [this] { PrevPage(); });
  NextButton = NoticeBoardButton(this, "Btn_NextPage_1", 380, 301, 67, 25, [this] { NextPage(); });
  RefreshButton = NoticeBoardButton(this, "Btn_UPdata_1", 290, 328, 67, 25, [this] { Refresh(); });
  Visible = false;
}

// The guild board runs this destructor too, so the global is cleared only when it points at this
// very object.
TNoticeBoardForm::~TNoticeBoardForm() {
  if (NoticeBoardForm == this) NoticeBoardForm = nullptr;
}

void TNoticeBoardForm::Show() {
  TFq_FixedForm::Show();
  SetActive(true);
  // Old rows go before the request, so the board stays empty until the reply arrives.
  ClearEntries();
  PageAsked = 1;
  AddNewButton->Visible = !NoticeOwnAccountIsGameMaster();
  AskPage();
}

// The sending, reading and mail windows close along with the board.
void TNoticeBoardForm::Hide() {
  TFq_FixedForm::Hide();
  for (TFq_GrBasic* w :
       std::initializer_list<TFq_GrBasic*>{SendNoticeForm, ReadNoticeForm, SendMailForm})
    if (w && w->Visible) w->Hide();
}

// Resets the rows only; NoticeIds keeps its values, and an empty Name is what tells OpenNotice
// that a row holds nothing.
void TNoticeBoardForm::ClearEntries() {
  for (TNoticeEntry& e : Entries)
    e = TNoticeEntry{};
}

void TNoticeBoardForm::RecvNoticeList(std::string_view Payload) {
  ClearEntries();
  net::Reader in(Payload);
  // Rows start at 1 to match the row numbers used by clicks and drawing. Reading ends at the end
  // of the payload, at a name length of 0 or after row 10, and rows not reached stay empty.
  for (size_t row = 1; row < Entries.size() && !in.atEnd(); ++row) {
    const uint32_t nameLength = in.u32();
    if (nameLength == 0) break;
    std::string name = in.bytes(nameLength);
    std::string title = in.bytes(in.u32());
    TNoticeEntry& e = Entries[row];
    e.Time = in.f64();
    e.AuthorId = in.i32();
    NoticeIds[row] = in.i32();
    // Cut only after the full strings were read, so the reader stands at the right place for the
    // next field. The limits count bytes, not characters.
    name.resize(std::min(name.size(), nb::kNameBytes));
    title.resize(std::min(title.size(), nb::kTitleBytes));
    e.Name = std::move(name);
    e.Title = std::move(title);
    e.TimeText = nb::NoticeTimeText(e.Time);
  }
}

void TNoticeBoardForm::RecvPageInfo(std::string_view Payload) {
  net::Reader in(Payload);
  PageCount = nb::PageCountOf(in.u32(), nb::kPublicRows);
  const uint8_t page = in.u8();
  CurrentPage = page;
  // The server's page replaces the one asked for, so the next step starts from the page really
  // shown.
  PageAsked = page;
}

// Passes no page number, so PageAsked has to be set before the call, as the callers here do.
void TNoticeBoardForm::AskPage() {
  NoticeSendNotice82(2);
}

// On page 1 the number stays and the same page is asked again.
void TNoticeBoardForm::StepBack() {
  PreviousPage = PageAsked;
  if (PageAsked > 1) --PageAsked;
  AskPage();
}

void TNoticeBoardForm::StepForward(uint8_t Cap) {
  if (int32_t(PageAsked) >= PageCount) return ShowTimedMessage(nb::kAtLastPage, nb::kMessageMs);
  PreviousPage = PageAsked;
  // Cap bounds the page even when the list is longer: with 30 pages and a cap of 25, a step from
  // page 25 asks for page 25 again.
  PageAsked = std::min<uint8_t>(uint8_t(PageAsked + 1), Cap);
  AskPage();
}

void TNoticeBoardForm::ClearAndAskFirstPage() {
  ClearEntries();
  PageAsked = 1;
  CurrentPage = 1;
  AskPage();
}

void TNoticeBoardForm::PrevPage() {
  StepBack();
}

void TNoticeBoardForm::NextPage() {
  StepForward(nb::kPublicPageCap);
}

void TNoticeBoardForm::Refresh() {
  ClearAndAskFirstPage();
}

void TNoticeBoardForm::AddNew() {
  // Attribute 40 must be at least 10; without a local player the same refusal is shown.
  if (!LocalPlayer || LocalPlayer->GetAttribute(40) <= 9)
    return ShowTimedMessage(nb::kNeedLevel10, nb::kMessageMs);
  NoticeSendNotice82(5);
}

int32_t TNoticeBoardForm::RowAt(int32_t X, int32_t Y) const {
  const TPoint at = AbsolutePos();
  for (int32_t row = 1; row <= nb::kPublicRows; ++row)
    if (NoticeInRow(X, Y, at.X + 15, at.Y, row)) return row;
  return 0;
}

void TNoticeBoardForm::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonUp(Shift, X, Y);
  const int32_t row = RowAt(X, Y);
  if (row == 0) return;
  if (ReadNoticeForm) ReadNoticeForm->Hide();
  // The selection is stored before OpenNotice sends its request, and it is stored for an empty row
  // as well.
  SelectedId = NoticeIds[size_t(row)];
  SelectedTime = Entries[size_t(row)].Time;
  OpenNotice(row);
}

void TNoticeBoardForm::OpenNotice(int32_t Row) {
  if (Row < 1 || Row > nb::kPublicRows) return;
  const TNoticeEntry& e = Entries[size_t(Row)];
  if (e.Name.empty() || !ReadNoticeForm) return;
  // Author and name come from the row because ReadNoticeText skips the name in the reply. The
  // window is hidden while the text is awaited.
  ReadNoticeForm->RowAuthorId = e.AuthorId;
  ReadNoticeForm->AuthorName = e.Name;
  ReadNoticeForm->Hide();
  NoticeSendNotice82(3);
}

void TNoticeBoardForm::ShowNoticeText(std::string_view Payload) {
  if (!ReadNoticeForm) return;
  const nb::TNoticeText t = nb::ReadNoticeText(Payload);
  ReadNoticeForm->Fill(t.Title, t.AuthorId, t.Text);
}

void TNoticeBoardForm::DrawRowHighlight(int32_t X, int32_t Y) {
  if (!MouseInfo || !FrameBuffer) return;
  for (int32_t row = 1; row <= nb::kPublicRows; ++row) {
    if (!NoticeInRow(MouseInfo->x, MouseInfo->y, X + 23, Y, row)) continue;
    // The frame buffer holds 16-bit pixels, hence a line pitch of twice the screen width in bytes.
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, X + 23,
                   Y + 94 + 20 * (row - 1), 620, 20,
                   ColorToARGB(nb::kHighlightAlpha, nb::kHighlightColour));
    return;
  }
}

void TNoticeBoardForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  // The wash is drawn before the texts so that they stay on top of it.
  DrawRowHighlight(at.X, at.Y);
  for (int32_t row = 1; row <= nb::kPublicRows; ++row) {
    const TNoticeEntry& e = Entries[size_t(row)];
    const int32_t y = at.Y + 98 + 20 * (row - 1);
    Tju_Chinese::DrawText(at.X + 25, y, 0, nb::kRowColour, 0, 250, 16, e.Title);
    Tju_Chinese::DrawText(at.X + 277, y, 0, nb::kRowColour, 0, 120, 16, e.Name);
    if (e.Time != 0)
      Tju_Chinese::DrawText(at.X + 398, y, 0, nb::kRowColour, 0, 240, 16, e.TimeText);
  }
  // PageCount is 0 until the first page reply, and no footer is drawn before that.
  if (PageCount != 0)
    Tju_Chinese::DrawText(at.X + 304, at.Y + 303, 0, nb::kFooterColour, 0, 80, 16,
                          std::to_string(CurrentPage) + " / " + std::to_string(PageCount));
}
