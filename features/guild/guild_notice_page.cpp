// The guild tab's notice page: the guild board drawn inside the social
// window, its four buttons and the double click that opens a notice.
#include <memory>

#include "actors/human.h"
#include "actors/pattern.h"
#include "actors/portrait_draw.h"
#include "data/attribute_codes.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/guild/notice_board.h"
#include "gui/forms/fixed_form.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"

void TSocialGuildPage::WireNoticeButtons() {
  // Each handler looks the form up at the moment of the click, so the buttons can be wired before
  // the form exists.
  NoticeButtons[0]->OnLeftUp = [] {
    if (OrgNoticeForm) OrgNoticeForm->AddNew();
  };
  NoticeButtons[1]->OnLeftUp = [] {
    if (OrgNoticeForm) OrgNoticeForm->Refresh();
  };
  NoticeButtons[2]->OnLeftUp = [] {
    if (OrgNoticeForm) OrgNoticeForm->PrevPage();
  };
  NoticeButtons[3]->OnLeftUp = [] {
    if (OrgNoticeForm) OrgNoticeForm->NextPage();
  };
}

void TSocialGuildPage::AskFirstNoticePage() {
  if (!OrgNoticeForm) return;
  OrgNoticeForm->PageAsked = 1;
  if (FConnect) FConnect->Send(82, 8, 0);
}

void TSocialGuildPage::PaintNoticePage() {
  if (!OrgNoticeForm) return;
  const TPoint at = owner_.AbsolutePos();
  // Has to come before the loop, which takes each author's member slot from AuthorIndexes.
  OrgNoticeForm->MatchAuthors();
  // Each author still in the guild stands beside the row; one who left
  // has no figure.
  for (size_t row = 1; row < NoticeFigures.size(); ++row) {
    const uint8_t slot = OrgNoticeForm->AuthorIndexes[row];
    if (slot == 0 || slot > kGuildMemberSlots) continue;
    const TGuildMemberRec& m = GuildMembers[slot];
    std::unique_ptr<THuman>& figure = NoticeFigures[row];
    // A figure is made on first need and then reused, and its row may show another author later,
    // so the look fields are set again on each paint.
    if (!figure) figure = std::make_unique<THuman>(-2);
    THuman& h = *figure;
    h.CharId = m.Id;
    h.Kind = 2;
    h.BodyType = m.Look2;
    h.LookVariant = m.Look3;
    h.SetAttribute(attr::kJob, m.Job);
    h.SetAttribute(attr::kLevel, m.Level);
    h.SetAttribute(attr::kType, m.Look1);
    // Resets the digits left by the row's previous author before the two look codes are unpacked
    // from positions 1 and 5.
    h.PattDigits.fill(4);
    SeparatePatt(h.PattDigits, m.LookCode1, 1, 255);
    SeparatePatt(h.PattDigits, m.LookCode2, 5, 255);
    h.ScreenX = at.X + 50;
    // Row 1 stands at 124 and row 3 at 124 + 65 * 2 = 254 below the window's top.
    h.ScreenY = at.Y + 124 + 65 * int32_t(row - 1);
    DrawHumanPortrait(h, 0, false);
  }
  OrgNoticeForm->DrawList(at.X - 15, at.Y - 15);
}

bool TSocialGuildPage::DblClick(int32_t X, int32_t Y) {
  // The click counts as handled only when it hits a notice row; another page, no guild or row 0
  // give false.
  if (GuildPage != 4 || !OrgNoticeForm || !InGuild()) return false;
  const int32_t row = TOrgNoticeForm::PageRowAt(X, Y);
  if (row == 0) return false;
  OrgNoticeForm->OpenPageRow(row);
  return true;
}
