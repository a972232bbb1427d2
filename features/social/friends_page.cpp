// The Friends tab of the social window.
#include "features/social/friends_page.h"
#include "features/social/page_controls.h"

#include "features/social/mail_windows.h"

#include <string>

#include "actors/human.h"
#include "actors/pattern.h"
#include "actors/portrait_draw.h"
#include "data/attribute_codes.h"
#include "data/lookups.h"
#include "data/map_rules.h"
#include "features/social/friend_list.h"
#include "features/social/member_row_looks.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/main_status.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "world/world_players.h"

namespace {

using page_controls::PagePanel;
using page_controls::PageText;

constexpr int32_t kFriendRowStep = 65;
constexpr int32_t kArmyRank = 67;
constexpr uint8_t kRowOffline = 3;
constexpr int32_t kPickMs = 1200;
constexpr const char* kPickText = "Pick friend before sending";

TFq_FixedButton* PageButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                            int32_t w, int32_t h) {
  // Page buttons start hidden; Open and PaintFriendRows decide when they show.
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Visible = false;
  return b;
}

// The world list's state of a player: its presence byte, offline when the
// list does not know it.
int32_t WorldState(uint32_t id) {
  // An id of 0 and a player missing from the world list both come out as offline, the same value
  // FriendStates uses for it.
  const TWorldPlayer* e = WHumManage && id != 0 ? WHumManage->WorldPlayerById(id) : nullptr;
  return e ? e->Presence : kRowOffline;
}

int32_t EntryState(int32_t entry) {
  const uint32_t id = FriendTable[size_t(entry)].Id;
  if (entry == 0) {
    const int32_t gm = WorldState(kGmCentreId);
    // Entry 0 stands for two ids. The first is used when the world list has it; otherwise the
    // second decides, and with neither present the entry is offline.
    return WHumManage && WHumManage->WorldPlayerById(kGmCentreId) ? gm : WorldState(kGmCentreId2);
  }
  // When the flag is set, the server's reported states are used in place of the world list, which
  // may not know a friend.
  if (links::Ask(WorldListLinks().ServerInfoFlag, false)) return FriendStates[size_t(entry)];
  return WorldState(id);
}

}  // namespace

// Builds the controls for every row once, all positions relative to the owner window; later paints
// only change their contents and visibility. Rows count from 1, and each button's Tag holds its
// row so that one handler serves them all.
TSocialFriendsPage::TSocialFriendsPage(TFq_FixedForm& owner) : owner_(owner) {
  for (int32_t k = 1; k <= kRows; ++k) {
    Row& row = Rows[size_t(k)];
    const int32_t dy = kFriendRowStep * k;
    row.Name = PageText(&owner, 90, 77 + dy, 90, 40);
    row.Text1 = PageText(&owner, 129, 110 + dy, 130, 10);
    row.Text2 = PageText(&owner, 129, 129 + dy, 130, 10);
    row.Element = new TGy_ElementIconPanel(&owner);
    row.Element->SetElement(0, 260, 89 + dy, 30, 30, "", 0, false);
    row.Element->PictureName.clear();
    row.Element->Visible = false;
    row.State = PagePanel(&owner, "", 258, 122 + 64 * k, 32, 16);
    row.Class = PagePanel(&owner, "", 177, 85 + dy, 22, 22);
    // The earlier child lies on top: the mail button over its grey stand-in.
    row.Mail = PageButton(&owner, "icon_mail_1", 296, 90 + dy, 20, 15);
    row.Mail->Tag = k;
    row.Mail->OnLeftUpTag = [this](int32_t tag) { OpenFriendMail(tag); };
    row.MailGrey = PagePanel(&owner, "icon_mailGary_1", 296, 90 + dy, 20, 15);
    row.Tick = PageButton(&owner, "btn_UnCheck_1", 298, 124 + dy, 16, 16);
    row.Tick->Tag = k;
    row.Tick->OnLeftUpTag = [this](int32_t tag) { ToggleFriendTick(tag); };
    row.Figure = std::make_unique<THuman>(-2);
  }
  PrevArrow = PageButton(&owner, "Btn_ArrowL_1", 24, 473, 17, 27);
  PrevArrow->OnLeftUp = [this] { PrevFriendPage(); };
  NextArrow = PageButton(&owner, "Btn_ArrowR_1", 98, 473, 17, 27);
  NextArrow->OnLeftUp = [this] { NextFriendPage(); };
  SendMailButton = PageButton(&owner, "btn_sendmail_3", 135, 473, 88, 25);
  SendMailButton->OnLeftUp = [this] { MailTickedFriends(); };
  DeleteButton = PageButton(&owner, "btn_delFriend_1", 233, 473, 88, 25);
  DeleteButton->OnLeftUp = [this] { RemoveTickedFriends(); };
  // Ticks live in the friend table, which outlives this page, so marks left from before are
  // removed.
  for (int32_t e = 0; e <= FriendCount && e <= kFriendLimit; ++e)
    FriendTable[size_t(e)].Ticked = 0;
}

TSocialFriendsPage::~TSocialFriendsPage() = default;

void TSocialFriendsPage::Open() {
  open_ = true;
  // Pages count from 1 here. The page must be set before SetTickPictures, which works out each
  // row's entry from it.
  FriendPage = 1;
  PrevArrow->Visible = NextArrow->Visible = true;
  SetTickPictures();
  PaintFriendRows();
}

void TSocialFriendsPage::Close() {
  // Paint stops at this flag. Without it the next frame would show the rows again. Ticks in the
  // table are left as they are.
  open_ = false;
  for (int32_t k = 1; k <= kRows; ++k) {
    Row& row = Rows[size_t(k)];
    for (TFq_GrBasic* c :
         {static_cast<TFq_GrBasic*>(row.Name), static_cast<TFq_GrBasic*>(row.Text1),
          static_cast<TFq_GrBasic*>(row.Text2), static_cast<TFq_GrBasic*>(row.Element),
          static_cast<TFq_GrBasic*>(row.State), static_cast<TFq_GrBasic*>(row.Class),
          static_cast<TFq_GrBasic*>(row.Mail), static_cast<TFq_GrBasic*>(row.MailGrey),
          static_cast<TFq_GrBasic*>(row.Tick)})
      c->Visible = false;
    row.Shown = false;
  }
  PrevArrow->Visible = NextArrow->Visible = false;
  SendMailButton->Visible = DeleteButton->Visible = false;
}

void TSocialFriendsPage::Paint() {
  if (!open_) return;
  PaintFriendRows();
  StopChatBlinkIfAllRead();
}

void TSocialFriendsPage::PaintFriendRows() {
  // Every fifth call flips the phase between 0 and 1, so a full blink takes ten calls. Changing
  // the page also paints, and so counts as a call.
  if (++MailBlinkTick % 5 == 0) {
    MailBlinkTick = 0;
    if (++MailBlinkPhase >= 2) MailBlinkPhase = 0;
  }
  // Each row is blanked before any is filled, so rows beyond the last friend keep nothing from the
  // page before. Only the grey mail picture stays, covered by the mail button on filled rows.
  for (int32_t k = 1; k <= kRows; ++k) {
    Row& row = Rows[size_t(k)];
    row.Element->PictureName.clear();
    row.State->PictureName.clear();
    row.Class->PictureName.clear();
    row.Class->SetHint("");
    row.Name->Visible = row.Text1->Visible = row.Text2->Visible = false;
    row.Class->Visible = row.Tick->Visible = row.Mail->Visible = false;
    row.Element->Visible = row.State->Visible = false;
    row.MailGrey->Visible = true;
    row.Shown = false;
  }
  SendMailButton->Visible = DeleteButton->Visible = true;
  FriendPageCount = FriendCount / 5 + 1;
  const int32_t first = 5 * (FriendPage - 1);
  // Entry 0 is on page 1, so 7 friends make 2 pages: entries 0..4 and 5..7. If removals leave
  // FriendPage beyond the last page, last becomes first - 1 and no row is filled: with 4 friends
  // left on page 2 the range is 5..4.
  const int32_t last = FriendPage < FriendPageCount    ? 5 * FriendPage - 1
                       : FriendPage == FriendPageCount ? FriendCount
                                                       : first - 1;
  try {
    for (int32_t e = first; e <= last && e <= kFriendLimit; ++e)
      FillRow(e - first + 1, e);
    DrawPageNumbers();
  } catch (const std::exception&) {
    // A row that cannot be drawn ends this frame's rows.
  }
}

void TSocialFriendsPage::FillRow(int32_t k, int32_t e) {
  Row& row = Rows[size_t(k)];
  const TFriendEntry& entry = FriendTable[size_t(e)];
  row.Shown = true;
  row.Mail->Visible = true;
  // Entry 0 cannot be ticked, which keeps it out of group mail and removal.
  row.Tick->Visible = e != 0;
  row.Text1->SetText(entry.Text1);
  row.Text2->SetText(entry.Text2);
  row.Text1->Visible = row.Text2->Visible = true;
  const int32_t state = EntryState(e);
  // Kept for WhisperFriendRow, which refuses an offline row by the state last painted.
  RowStates[size_t(k)] = state;
  memberrow::ShowPresence(*row.State, state);
  THuman& figure = *row.Figure;
  figure.CharId = entry.Id;
  figure.Name = entry.Name;
  figure.Kind = 2;
  figure.BodyType = entry.BodyType;
  figure.LookVariant = entry.Head;
  figure.SetAttribute(attr::kJob, entry.Job);
  figure.SetAttribute(attr::kLevel, entry.Level);
  figure.SetAttribute(attr::kType, entry.Element);
  figure.SetAttribute(attr::kCurve, IsValue7To10(entry.Job) ? 1 : 0);
  figure.SetAttribute(kArmyRank, entry.Attr67);
  SeparatePatt(figure.PattDigits, entry.Look1, 1, 255);
  SeparatePatt(figure.PattDigits, entry.Look5, 5, 255);
  const TPoint at = owner_.AbsolutePos();
  figure.ScreenX = at.X + 50;
  // The portrait is drawn at absolute coordinates, so the window's position is added. Row 1 gives
  // 114 + 65 = 179, inside the square that DblClick tests for that row, 151 to 210.
  figure.ScreenY = at.Y + 114 + kFriendRowStep * k;
  DrawHumanPortrait(figure, 0, false);
  if (entry.Element <= 4) {
    row.Element->SetElement(entry.Element, -1, -1, -1, -1, "", 0, false);
    row.Element->Visible = true;
  }
  row.Name->SetText(figure.Name);
  row.Name->Visible = true;
  memberrow::ShowJob(*row.Class, entry.Job);
  if (MainStatus)
    MainStatus->DrawLevel(entry.Level, {at.X + 199, at.Y + 91 + kFriendRowStep * k}, false);
  memberrow::ShowMail(*row.Mail, entry.MailMark != 0, MailBlinkPhase);
}

void TSocialFriendsPage::DrawPageNumbers() {
  if (!PicDB) return;
  const int32_t pic = PicDB->IndexOfName("Num_MainInfo");
  if (pic < 0) return;
  const int32_t w = PicDB->PicWidth(pic);
  const int32_t h = PicDB->PicHeight(pic) / 11;
  // A picture without a usable size would give empty glyphs, so nothing is drawn.
  if (w <= 0 || h <= 0) return;
  const TPoint at = owner_.AbsolutePos();
  const int32_t y = at.Y + 481;
  const int32_t mid = at.X + 62;
  const auto glyph = [&](int32_t row, int32_t x) {
    PicDB->DrawRect(pic, x, y, TRect{0, row * h, w, row * h + h}, true, 0);
  };
  const std::string page = std::to_string(FriendPage);
  // The current page is set so that its last digit ends at mid: page 2 starts one glyph width to
  // the left, page 12 two. The page count starts one glyph to the right of mid.
  int32_t x = mid - int32_t(page.size()) * w;
  for (const char c : page) {
    glyph(c - '0', x);
    x += w;
  }
  glyph(11, mid);
  x = mid + w;
  for (const char c : std::to_string(FriendPageCount)) {
    glyph(c - '0', x);
    x += w;
  }
}

// Reads the ticks of the visible entries back from the table. It must run after each page change,
// because ToggleFriendTick inverts FriendRowTicked and would otherwise start from the mark of
// another friend.
void TSocialFriendsPage::SetTickPictures() {
  for (int32_t k = 1; k <= kRows; ++k) {
    const int32_t e = EntryOfRow(k);
    const bool ticked = e >= 0 && e <= kFriendLimit && FriendTable[size_t(e)].Ticked != 0;
    FriendRowTicked[size_t(k)] = ticked;
    ChangePicture(*Rows[size_t(k)].Tick, ticked ? "btn_Check_1" : "btn_UnCheck_1");
  }
}

// Clears the row marks only. The table's Ticked bytes and the count are left to the caller.
void TSocialFriendsPage::ClearRowTicks() {
  for (int32_t k = 1; k <= kRows; ++k) {
    FriendRowTicked[size_t(k)] = false;
    ChangePicture(*Rows[size_t(k)].Tick, "btn_UnCheck_1");
  }
}

void TSocialFriendsPage::PrevFriendPage() {
  if (FriendPage >= 2) --FriendPage;
  SetTickPictures();
  PaintFriendRows();
}

void TSocialFriendsPage::NextFriendPage() {
  // FriendPageCount is the value from the last paint. On the last page the click leaves the page
  // alone but still repaints.
  if (FriendPage + 1 <= FriendPageCount) ++FriendPage;
  SetTickPictures();
  PaintFriendRows();
}

void TSocialFriendsPage::ToggleFriendTick(int32_t k) {
  if (k < 1 || k > kRows) return;
  const int32_t e = EntryOfRow(k);
  // The lower bound keeps out entry 0, the upper one rows without a friend.
  if (e < 1 || e > FriendCount) return;
  const bool ticked = !FriendRowTicked[size_t(k)];
  FriendRowTicked[size_t(k)] = ticked;
  ChangePicture(*Rows[size_t(k)].Tick, ticked ? "btn_Check_1" : "btn_UnCheck_1");
  // Three records must change together: the row's mark, the count and the table's byte. The count
  // covers ticks on all pages, while the row marks show only the current one.
  FriendTickedCount += ticked ? 1 : -1;
  FriendTable[size_t(e)].Ticked = ticked ? 1 : 0;
}

void TSocialFriendsPage::MailTickedFriends() {
  if (FriendTickedCount == 0) return ShowTimedMessage(kPickText, kPickMs);
  // No ids are passed; the ticked friends remain marked in the table.
  ComposeMail(2, 0, {});
}

void TSocialFriendsPage::RemoveTickedFriends() {
  if (FriendTickedCount == 0) return ShowTimedMessage(kPickText, kPickMs);
  // Two or more ticks lead to one question for all of them, and nothing is unticked until it is
  // confirmed. A single tick goes on to the loop below, which asks by name.
  if (FriendTickedCount >= 2) {
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Sure to remove friends?", false, [this] { RemoveAllTicked(); }, [] {}, false);
    return;
  }
  for (int32_t e = 1; e <= FriendCount; ++e) {
    TFriendEntry& entry = FriendTable[size_t(e)];
    if (entry.Ticked == 0) continue;
    FriendRequest.SelectedFriend = entry.Id;
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Remove friend? " + entry.Name, false, [this] { SendRemoveFriend(); }, [] {}, false);
    // The tick goes as soon as the question is put, so the friend is unticked even if the player
    // declines. SelectedFriend still holds the id for the confirmed request.
    --FriendTickedCount;
    entry.Ticked = 0;
  }
  ClearRowTicks();
}

void TSocialFriendsPage::ForgetTicks() {
  // Resets the page's count and row marks but does not touch the Ticked bytes in the table.
  FriendTickedCount = 0;
  ClearRowTicks();
}

void TSocialFriendsPage::SendRemoveFriend() {
  if (FConnect) FConnect->Send(14, 4, 0);
}

void TSocialFriendsPage::RemoveAllTicked() {
  for (int32_t e = 1; e <= FriendCount; ++e) {
    TFriendEntry& entry = FriendTable[size_t(e)];
    if (entry.Ticked == 0) continue;
    // The request is sent without naming a friend, so SelectedFriend has to be set anew before
    // each send.
    FriendRequest.SelectedFriend = entry.Id;
    SendRemoveFriend();
    --FriendTickedCount;
    // Cleared here too, so a friend the server keeps does not stay ticked
    // behind a count that no longer holds him.
    entry.Ticked = 0;
  }
  ClearRowTicks();
}

void TSocialFriendsPage::OpenFriendMail(int32_t k) {
  if (k < 1 || k > kRows) return;
  const int32_t e = EntryOfRow(k);
  // Unlike ticking, entry 0 is allowed here: the player can write to it.
  if (e < 0 || e > FriendCount) return;
  if (FriendList) FriendList->Refresh();
  const uint32_t id = FriendTable[size_t(e)].Id;
  // A friend whose mail is opened leaves the group selection, and mark, table and count are
  // lowered together.
  if (FriendRowTicked[size_t(k)]) {
    FriendRowTicked[size_t(k)] = false;
    ChangePicture(*Rows[size_t(k)].Tick, "btn_UnCheck_1");
    FriendTable[size_t(e)].Ticked = 0;
    --FriendTickedCount;
  }
  // A new letter is opened only when ReadFriendMail returns false.
  if (!ReadFriendMail(id)) ComposeMail(0, id, {});
}

void TSocialFriendsPage::WhisperFriendRow(int32_t r) {
  if (r < 0 || r >= kRows) return;
  const int32_t e = 5 * (FriendPage - 1) + r;
  if (e < 0 || e > kFriendLimit) return;
  // r counts from 0 while RowStates counts from 1, hence the shift. On page 2, r = 0 is entry 5
  // and row 1.
  if (RowStates[size_t(r + 1)] == kRowOffline) return;
  const uint32_t id = FriendTable[size_t(e)].Id;
  // Empty entries and game masters are not taken as whisper targets.
  if (id == 0 || IsGameMasterKind(AccountKind(int32_t(id)))) return;
  if (TChatBarRules* bar = ChatInUse().Bar) bar->SetWhisperTarget(id);
}

bool TSocialFriendsPage::DblClick(int32_t x, int32_t y) {
  if (!open_) return false;
  // Only a row's 60 x 60 portrait square takes the double click; the gaps
  // between the squares belong to no friend.
  for (int32_t r = 0; r < kRows; ++r) {
    // Squares are 60 high and 65 apart, leaving 5 pixels between them: the first covers 151 to
    // 210, the second 216 to 275. The click counts as taken even when WhisperFriendRow declines
    // the row.
    const int32_t top = 151 + kFriendRowStep * r;
    if (x >= 20 && x < 80 && y >= top && y < top + 60) {
      WhisperFriendRow(r);
      return true;
    }
  }
  return false;
}
