/*
 * Runs the guild's notice board: paging, picking a row, drawing the list and taking in the
 * replies. Rows count from 1 to kGuildRows and index Entries directly. A click stores the row's id
 * and time, then sends 82/9, whose builder reads them back from this form; the 82/12 reply fills
 * the read dialog and opens it. Paging fields are shared with the request builders in the same
 * way.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "features/guild/guild_members.h"
#include "features/guild/notice_board.h"
#include "features/guild/notice_dialogs.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "text/chinese.h"

TOrgNoticeForm* OrgNoticeForm = nullptr;

namespace {

namespace nb = notice_board;

constexpr int32_t kNoticeErasedMs = 2500;
constexpr size_t kNoticeErasedHeadBytes = 20;

}  // namespace

TOrgNoticeForm::TOrgNoticeForm() {
  ClassTag = "TOrgNoticeForm";
  BoardKind = nb::kGuildBoard;
}

TOrgNoticeForm::~TOrgNoticeForm() {
  if (OrgNoticeForm == this) OrgNoticeForm = nullptr;
}

void TOrgNoticeForm::AskPage() {
  if (FConnect) FConnect->Send(82, 8, 0);
}

void TOrgNoticeForm::PrevPage() {
  StepBack();
}

void TOrgNoticeForm::NextPage() {
  StepForward(nb::kGuildPageCap);
}

void TOrgNoticeForm::Refresh() {
  ClearAndAskFirstPage();
}

void TOrgNoticeForm::AddNew() {
  if (FConnect) FConnect->Send(82, 11, 0);
}

void TOrgNoticeForm::ResetPaging() {
  PageAsked = 1;
  PageCount = 1;
  CurrentPage = 0;
  // 1 rather than 0, so that a reply which steps the paging back before any page was turned lands
  // on page 1.
  PreviousPage = 1;
}

// Leaves PreviousPage alone, because the 82/13 handler goes back to it right after this call.
void TOrgNoticeForm::RecvPageInfo(std::string_view Payload) {
  net::Reader in(Payload);
  PageCount = nb::PageCountOf(in.u32(), nb::kGuildRows);
  const uint8_t page = in.u8();
  CurrentPage = page;
  PageAsked = page;
}

void TOrgNoticeForm::MatchAuthors() {
  AuthorIndexes.fill(0);
  for (size_t row = 0; row < AuthorIndexes.size(); ++row) {
    const int32_t author = Entries[row].AuthorId;
    // Id 0 marks a row without an author; searching for it could match an unused member slot.
    if (author == 0) continue;
    for (size_t slot = 0; slot < GuildMembers.size(); ++slot)
      if (GuildMembers[slot].Id == uint32_t(author)) {
        AuthorIndexes[row] = uint8_t(slot);
        break;
      }
  }
}

void TOrgNoticeForm::OpenNotice(int32_t Row) {
  if (Row < 1 || Row > nb::kGuildRows) return;
  const TNoticeEntry& e = Entries[size_t(Row)];
  if (e.Name.empty() || !OrgReadNoticeForm) return;
  OrgReadNoticeForm->RowAuthorId = e.AuthorId;
  OrgReadNoticeForm->AuthorName = e.Name;
  // Show ignores a dialog that is already open, so without this the next text would keep the last
  // notice's buttons.
  OrgReadNoticeForm->Hide();
  if (FConnect) FConnect->Send(82, 9, 0);
}

void TOrgNoticeForm::OpenPageRow(int32_t Row) {
  if (Row < 1 || Row > nb::kGuildRows) return;
  // The selection must be stored before OpenNotice sends, and it stays for a later delete from the
  // read dialog.
  SelectedId = NoticeIds[size_t(Row)];
  SelectedTime = Entries[size_t(Row)].Time;
  OpenNotice(Row);
}

int32_t TOrgNoticeForm::PageRowAt(int32_t X, int32_t Y) {
  for (int32_t row = 1; row <= nb::kGuildRows; ++row) {
    // Rows are 65 apart but 60 high: row 2 takes Y from 142 to 201, and 202 to 206 is a gap that
    // returns 0.
    const int32_t top = 77 + 65 * (row - 1);
    if (X >= 20 && X < 20 + 299 && Y >= top && Y < top + 60) return row;
  }
  return 0;
}

void TOrgNoticeForm::ShowNoticeText(std::string_view Payload) {
  if (!OrgReadNoticeForm) return;
  const nb::TNoticeText t = nb::ReadNoticeText(Payload);
  OrgReadNoticeForm->Fill(t.Title, t.AuthorId, t.Text);
}

void TOrgNoticeForm::RecvNoticeErased(std::string_view Payload) {
  net::Reader in(Payload);
  std::string name = in.bytes(in.u32());
  name.resize(std::min(name.size(), nb::kNameBytes));
  const std::string title = in.bytes(in.u32());
  std::string head = "Erased " + name;
  // "Erased " takes 7 of the 20 bytes, leaving at most 13 for the name; the title is not cut. Name
  // "Ann" and title "Sale" give "Erased Ann[Sale] message".
  head.resize(std::min(head.size(), kNoticeErasedHeadBytes));
  ShowTimedMessage(head + "[" + title + "]" + " message", kNoticeErasedMs);
}

void TOrgNoticeForm::DrawList(int32_t X, int32_t Y) {
  // Matched again on each draw, so a change in the member list shows without a new notice list.
  MatchAuthors();
  for (int32_t row = 1; row <= nb::kGuildRows; ++row) {
    const TNoticeEntry& e = Entries[size_t(row)];
    const int32_t d = 65 * (row - 1);
    Tju_Chinese::DrawText(X + 101, Y + 135 + d, 0, nb::kRowColour, 0, 250, 16, e.Title);
    Tju_Chinese::DrawText(X + 157, Y + 97 + d, 0, nb::kRowColour, 0, 120, 16, e.Name);
    // The time of day: the formatted time past its date.
    const std::string_view text(e.TimeText);
    // The min keeps substr from throwing on a text shorter than 11 bytes; such a text draws as
    // empty.
    if (e.Time != 0)
      Tju_Chinese::DrawText(X + 247, Y + 97 + d, 0, nb::kRowColour, 0, 80, 16,
                            text.substr(std::min<size_t>(text.size(), 11)));
  }
  if (PageCount == 0) return;
  const std::string footer = std::to_string(CurrentPage) + " / " + std::to_string(PageCount);
  const int32_t n = int32_t(footer.size());
  // Moves a longer footer left by two pixels for each character past five: "1 / 1" stays at 258,
  // "10 / 12" has 7 characters and starts at 254.
  const int32_t x = X + 258 - (n > 4 ? 2 * n - 10 : 0);
  Tju_Chinese::DrawText(x, Y + 487, 0, nb::kFooterColour, 0, 80, 16, footer);
}
