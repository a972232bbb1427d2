// The friends window's own face: five friends (or guild members) a page with
// their portraits, names, elements, levels and states; a row's delete
// button asks before 14/4 goes out, a click on a row's portrait picks the
// whisper target, the state buttons send the own online state.
#include <cstdio>
#include <string>

#include "actors/human.h"
#include "actors/pattern.h"
#include "actors/portrait_draw.h"
#include "data/attribute_codes.h"
#include "features/social/friend_list.h"
#include "features/social/log_merge.h"
#include "features/social/mail_links.h"
#include "features/social/mail_windows.h"
#include "features/social/personal_profile.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

namespace {

constexpr int32_t kListW = 290;
constexpr int32_t kListRowStep = 58;
constexpr int32_t kLayoutHeights[2] = {414, 444};
constexpr const char* kLayoutPictures[2] = {"form_Mail", "form_Mailplus"};
// The state buttons' hints: button 0 shows the choice last made.
constexpr const char* kStateHints[4] = {"Online", "Online", "Close", "Busy"};

// A name the picture store does not know gives a negative index, and then nothing is drawn.
// Callers can therefore pass a name without checking it first.
void DrawListPicture(const char* name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOfName(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

// Id 0 marks an empty place, so it is answered with null before the list is asked. Null also means
// the player is not in the world list, which the row code reads as offline when the server gives
// no state of its own.
const TWorldPlayer* ListWorldEntry(uint32_t id) {
  return WHumManage && id != 0 ? WHumManage->WorldPlayerById(id) : nullptr;
}

uint32_t LocalId() {
  return LocalPlayer ? LocalPlayer->Id : 0;
}

// "yyyy/m/d" of a date-time; empty when it is no date.
std::string FoundingDateText(double when) {
  std::string full;
  if (!FormatMailTime(when, full)) return {};
  int y = 0, m = 0, d = 0;
  // Reading the numbers back drops their leading zeros: "2005/03/07" gives "2005/3/7", and
  // whatever follows the third number is ignored. All three must be read, or the date stays empty.
  if (std::sscanf(full.c_str(), "%d/%d/%d", &y, &m, &d) != 3) return {};
  return std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d);
}

}  // namespace

TFriendListLinks& FriendListLinks() {
  // One object for the whole program, built on the first call. It is returned by reference, so
  // links filled in once are seen by every later caller.
  static TFriendListLinks links;
  return links;
}

TFriendListGuild TVu_FriendList::GuildState() {
  TFriendListGuild guild = links::Ask(FriendListLinks().Guild, TFriendListGuild{});
  // Never more entries than the member count names, nor the reverse.
  if (guild.MemberCount < 0) guild.MemberCount = 0;
  // The list is only ever lengthened, with blank entries of id 0. After this, Members[n] exists
  // for every n from 0 to MemberCount, and the paging, clicking and drawing code relies on that
  // when it checks n against MemberCount alone.
  if (guild.Members.size() < size_t(guild.MemberCount) + 1)
    guild.Members.resize(size_t(guild.MemberCount) + 1);
  return guild;
}

// Many buttons are made with Top 0 because SetLayout gives them their real height at the end.
void TVu_FriendList::BuildWindow() {
  SetPicture(kLayoutPictures[0], 510, 0, kListW, kLayoutHeights[0], false, 0, 0, 0, 0);
  SetHint("Mail [Ctrl+F]");
  NewPictureButton(this, "Btn_Close_s_1", kListW - 23, 5, 17, 17)->OnLeftUp = [this] { Hide(); };
  CloseButton = NewPictureButton(this, "Btn_Close_1", kListW - 120, 0, 70, 25);
  CloseButton->SetHint("[ESC]");
  CloseButton->OnLeftUp = [this] { Hide(); };
  for (int32_t k = 0; k < 4; ++k) {
    TFq_FixedButton* b =
        NewPictureButton(this, "Btn_State" + std::to_string(k), kListW - 250, 0, 70, 25);
    // Tag carries the button's number into the shared click handler, where 0 opens the list and
    // 1..3 pick a state.
    b->SetHint(kStateHints[k]);
    b->Tag = k;
    b->OnLeftUpTag = [this](int32_t state) { SelectStateClick(state); };
    b->Visible = k == 0;
    StateButtons[size_t(k)] = b;
  }
  PrevButton = NewPictureButton(this, "Arrow_L2", 74, 0, 27, 19);
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = NewPictureButton(this, "Arrow_R2", 189, 0, 27, 19);
  NextButton->OnLeftUp = [this] { NextPage(); };
  for (int32_t i = 0; i < 5; ++i) {
    MailButtons[size_t(i)] = NewPictureButton(this, "btn_Mail", 200, 0, 70, 25);
    DeleteButtons[size_t(i)] = NewPictureButton(this, "btn_DeleteFriend", 200, 0, 70, 25);
    DeleteButtons[size_t(i)]->Tag = i;
    DeleteButtons[size_t(i)]->OnLeftUpTag = [this](int32_t row) { DeleteFriendClick(row); };
  }
  FriendTabButton = NewPictureButton(this, "Btn_FriendMail", 12, 31, 55, 30);
  FriendTabButton->OnLeftUp = [this] { SelectListTab(0); };
  GuildTabButton = NewPictureButton(this, "Btn_ArmyMail", 67, 31, 55, 30);
  GuildTabButton->OnLeftUp = [this] { SelectListTab(1); };
  GuildMailButton = NewPictureButton(this, "Btn_ArmyMail1", 200, 28, 70, 25);
  GuildMailButton->OnLeftUp = [this] { MailAllGuildClick(); };
  GuildMailButton->Visible = false;
  FriendTabButton->StayDown = true;
  // One figure serves all rows: DrawRow refills it before each portrait, so nothing may be kept in
  // it between rows.
  Figure = std::make_unique<THuman>(-2);
  // Must stay last: SetLayout uses the arrows, tabs, close, state and row buttons without a null
  // check.
  SetLayout(1);
}

// Moves everything that depends on the window's height. Layout 1 has h = 444, so the close button
// and state buttons 0 and 1 sit at 400, button 2 at 375 and button 3 at 350. In layout 0 the same
// places are 370, 345 and 320.
void TVu_FriendList::SetLayout(uint8_t layout) {
  // The value indexes two-element tables below, so anything above 1 is dropped.
  if (layout > 1) return;
  Layout = layout;
  RowOffset = layout == 1 ? 26 : 0;
  const int32_t h = kLayoutHeights[layout];
  SetPicture(kLayoutPictures[layout], Left, Top, kListW, h, false, 0, 0, 0, 0);
  PrevButton->Top = NextButton->Top = layout == 1 ? 368 : 342;
  FriendTabButton->Visible = GuildTabButton->Visible = layout == 1;
  CloseButton->Top = h - 44;
  // Buttons 0 and 1 share one place. That works because SelectStateClick hides button 0 while the
  // list is open.
  StateButtons[0]->Top = StateButtons[1]->Top = h - 44;
  StateButtons[2]->Top = h - 69;
  StateButtons[3]->Top = h - 94;
  PlaceRowButtons();
}

void TVu_FriendList::PlaceRowButtons() {
  // A guild row has no delete button: its mail button takes that place.
  const int32_t mailTop = ListTab == 1 ? 69 : 44;
  for (int32_t i = 0; i < 5; ++i) {
    // In layout 1, row 2 of the friend list gets its mail button at 44 + 116 + 26 = 186 and its
    // delete button at 211. On the guild list the mail button moves to 211.
    MailButtons[size_t(i)]->Top = mailTop + kListRowStep * i + RowOffset;
    DeleteButtons[size_t(i)]->Top = 69 + kListRowStep * i + RowOffset;
  }
}

void TVu_FriendList::SelectListTab(uint8_t tab) {
  if (tab > 1) return;
  ListTab = tab;
  FriendTabButton->StayDown = tab == 0;
  GuildTabButton->StayDown = tab == 1;
  bool officer = false;
  if (tab == 1) {
    const TFriendListGuild guild = GuildState();
    const uint32_t own = LocalId();
    // Empty officer places hold 0, so a local id of 0 has to be ruled out first or it would match
    // one of them and show the button.
    for (size_t k = 1; k <= 4; ++k)
      officer = officer || (own != 0 && guild.OfficerIds[k] == own);
  }
  GuildMailButton->Visible = officer;
  PlaceRowButtons();
  Refresh();
}

void TVu_FriendList::Show() {
  SetLayout(links::Ask(FriendListLinks().GuildLeaderId, 0u) != 0 ? 1 : 0);
  // The state list starts closed on every opening. The buttons and StateListOpen must agree,
  // because SelectStateClick toggles the flag and shows buttons 1..3 by it.
  for (size_t k = 0; k < 4; ++k)
    StateButtons[k]->Visible = k == 0;
  StateListOpen = false;
  TFq_FixedForm::Show();
  Refresh();
}

// A click on button 0 opens the list and hides that button, leaving the state alone. A click on
// 1..3 toggles the list shut, stores the choice and brings button 0 back with the chosen hint.
void TVu_FriendList::SelectStateClick(int32_t k) {
  if (k < 0 || k > 3) return;
  StateListOpen = !StateListOpen;
  for (size_t b = 1; b < 4; ++b)
    StateButtons[b]->Visible = StateListOpen;
  if (k == 0) {
    StateButtons[0]->Visible = false;
    return;
  }
  // Buttons count from 1 and states from 0: button 3 stores state 2, which the rows draw as
  // "OnBusy". The state is stored before the send, since the call itself is not given it.
  OwnOnline().State = uint8_t(k - 1);
  StateButtons[0]->SetHint(kStateHints[k]);
  if (FConnect) FConnect->Send(5, 7, 0);
  StateButtons[0]->Visible = true;
}

void TVu_FriendList::MailAllGuildClick() {
  const TFriendListGuild guild = GuildState();
  int32_t members = 0;
  // Places with id 0, among them those GuildState added, are not counted. Exactly one member means
  // there is nobody else to write to.
  for (const TFriendListMember& m : guild.Members)
    members += m.Id != 0 ? 1 : 0;
  if (members == 1) {
    ShowTimedMessage("Not allowed to send to all", 2000);
    return;
  }
  ComposeMail(3, 0, "");
}

void TVu_FriendList::GuildDataArrived() {
  // A hidden window needs no change here, because Show chooses the layout again when it opens.
  if (!Visible) return;
  if (Layout == 0) SetLayout(1);
  Refresh();
}

void TVu_FriendList::GuildMemberLeft() {
  if (Visible && ListTab == 1) Refresh();
}

void TVu_FriendList::GuildMemberJoined() {
  if (Visible) Refresh();
}

void TVu_FriendList::PrevPage() {
  // Each list keeps its own page, so changing tabs does not lose the place in the other. The
  // reference lets one decrement serve both.
  int32_t& page = ListTab == 1 ? GuildPage : FriendPage;
  if (page > 0) --page;
  if (ListTab == 1)
    UpdateGuildRowButtons();
  else
    UpdateFriendRowButtons();
}

void TVu_FriendList::NextPage() {
  if (ListTab == 1) {
    if (GuildPage + 1 <= GuildState().MemberCount / 5) ++GuildPage;
    UpdateGuildRowButtons();
    return;
  }
  // Entry 0 takes the first row of page 0, so FriendCount friends fill FriendCount + 1 places.
  // With 5 friends, 5 / 5 = 1 allows page 1, which holds entry 5 alone; with 4 friends page 0 is
  // the only one.
  if (FriendPage + 1 <= FriendCount / 5) ++FriendPage;
  UpdateFriendRowButtons();
}

void TVu_FriendList::UpdateFriendRowButtons() {
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t n = FriendPage * 5 + i;
    // The last page can run past the table: page 10 covers 50..54 and only entry 50 exists. The
    // range test must come before the read.
    const bool used = n <= kFriendLimit && FriendTable[size_t(n)].Id != 0;
    if (MailButtons[size_t(i)]) MailButtons[size_t(i)]->Visible = used;
    if (DeleteButtons[size_t(i)]) DeleteButtons[size_t(i)]->Visible = used;
    // An unused row counts as online and so skips the lookup, which also keeps n from reading
    // beyond the table. DrawFriendPage uses this value when the server does not report the states.
    RowOnline[size_t(i)] = !used || ListWorldEntry(FriendTable[size_t(n)].Id) ? 1 : 0;
  }
}

void TVu_FriendList::UpdateGuildRowButtons() {
  const TFriendListGuild guild = GuildState();
  const uint32_t own = LocalId();
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t n = GuildPage * 5 + i;
    const uint32_t id = n <= guild.MemberCount ? guild.Members[size_t(n)].Id : 0;
    // The player gets no mail button on his own row, and below he counts as online without being
    // looked up in the world list.
    MailButtons[size_t(i)]->Visible = id != 0 && id != own;
    DeleteButtons[size_t(i)]->Visible = false;
    RowOnline[size_t(i)] = id == 0 || id == own || ListWorldEntry(id) ? 1 : 0;
  }
}

void TVu_FriendList::DeleteFriendClick(int32_t row) {
  const int32_t n = FriendPage * 5 + row;
  if (row < 0 || row > 4 || n > kFriendLimit) return;
  // The id is kept here because the confirmation sends 14/4 without naming a friend. The request
  // reads SelectedFriend, so it has to be set before the question is answered.
  if (FriendCount > 0) FriendRequest.SelectedFriend = FriendTable[size_t(n)].Id;
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Remove friend? ", false, [this] { ConfirmDeleteFriend(); }, [] {}, false);
}

void TVu_FriendList::ConfirmDeleteFriend() {
  if (FConnect) FConnect->Send(14, 4, 0);
}

void TVu_FriendList::SelectRow(int32_t row) {
  Refresh();
  if (row < 0 || row > 4) return;
  uint32_t id = 0;
  if (ListTab == 1) {
    const TFriendListGuild guild = GuildState();
    const int32_t n = GuildPage * 5 + row;
    if (n > guild.MemberCount) return;
    id = guild.Members[size_t(n)].Id;
  } else {
    const int32_t n = FriendPage * 5 + row;
    if (n > kFriendLimit) return;
    id = FriendTable[size_t(n)].Id;
  }
  if (TChatBarRules* bar = ChatInUse().Bar) bar->SetWhisperTarget(id);
}

void TVu_FriendList::LeftButtonUp(TShiftState shift, int32_t x, int32_t y) {
  TFq_FixedForm::LeftButtonUp(shift, x, y);
  const int32_t lx = x - Left, ly = y - Top;
  for (int32_t i = 0; i < 5; ++i) {
    // The squares are as high as the row step, so they touch without overlapping and a click
    // matches one row at most. In layout 1, row 1 covers 125 to 182, measured from the window's
    // top.
    const int32_t top = 41 + kListRowStep * i + RowOffset;
    if (lx >= 18 && lx < 18 + 58 && ly >= top && ly < top + 58) SelectRow(i);
  }
}

// The level is passed by reference and is overwritten when the world list knows the player. The
// friend page hands in the table's own entry, so the newer level stays there after drawing; the
// guild page hands in a copy.
void TVu_FriendList::DrawRow(int32_t top, uint32_t id, const std::string& name, uint8_t element,
                             uint8_t& level, uint8_t bodyType, uint8_t head, int32_t look1,
                             int32_t look5, uint8_t online, uint8_t state) {
  const uint32_t shade = Color == 0xFFFFFF ? 2 : 0;
  Tju_Chinese::DrawText(Left + 81, top, int32_t(shade), 0xFFFFFF, 0, 200, 16, name);
  THuman& f = *Figure;
  f.CharId = id;
  f.BodyType = bodyType;
  f.LookVariant = head;
  SeparatePatt(f.PattDigits, look1, 1, 255);
  SeparatePatt(f.PattDigits, look5, 5, 255);
  // A player in the world list shows as he is now.
  if (const TWorldPlayer* w = ListWorldEntry(id)) {
    f.PattDigits = w->LookDigits;
    f.BodyType = w->Look[kLookBody];
    f.LookVariant = w->Look[kLookFigure];
    level = w->Look[kLookLevel];
  }
  f.ScreenX = Left + 46;
  f.ScreenY = top + 22;
  if (id != kGmCentreId && id != kGmCentreId2 && element >= 1 && element <= 4 && PicDB) {
    const int32_t pic = PicDB->IndexOfName("btn_Element" + std::to_string(element));
    if (pic >= 0) PicDB->DrawRect(pic, Left + 165, top + 20, TRect{0, 56, 28, 84}, true, 0);
  }
  DrawHumanPortrait(f, 0, false);
  DrawListPicture("Icon_LV", Left + 81, top + 33);
  if (level > 0 && f.BodyType != 0) DrawMainInfoNumber(Left + 100, top + 33, level, false);
  // Offline wins over any state. Otherwise 1 is away, 2 is busy and every other value draws as
  // online.
  const char* icon = online == 0  ? "offline"
                     : state == 1 ? "Away"
                     : state == 2 ? "OnBusy"
                                  : "online";
  DrawListPicture(icon, Left + 80, top + 18);
  // Id 0 is excluded so that an empty entry cannot match a spouse id of 0.
  if (id != 0 && LocalPlayer && id == LocalPlayer->SpouseId)
    DrawListPicture("Icon_Heart", Left + 128, top + 18);
}

void TVu_FriendList::DrawPageNumber(int32_t page, int32_t count) {
  const uint32_t shade = Color == 0xFFFFFF ? 2 : 0;
  const std::string pages = std::to_string(page + 1) + " / " + std::to_string(count / 5 + 1);
  // The text is centred by counting 8 pixels a character: "1 / 2" has five, so it starts 20 pixels
  // left of the middle.
  Tju_Chinese::DrawText(Left + Width / 2 - int32_t(pages.size()) * 4, Top + 345 + RowOffset,
                        int32_t(shade), 0xFFFFFF, 0, 100, 16, pages);
}

void TVu_FriendList::DrawFriendPage() {
  const bool grouped = links::Ask(MailLinks().ServerGrouped, false);
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t n = FriendPage * 5 + i;
    if (n > FriendCount || n > kFriendLimit) break;
    TFriendEntry& e = FriendTable[size_t(n)];
    uint8_t online = RowOnline[size_t(i)];
    // With server-reported states, both the online flag and the icon come from FriendStates, where
    // 3 is offline. Otherwise presence in the world list decides, and a friend missing there gets
    // state 0.
    if (grouped) online = FriendStates[size_t(n)] != 3 ? 1 : 0;
    const TWorldPlayer* w = ListWorldEntry(e.Id);
    const uint8_t state = grouped ? FriendStates[size_t(n)] : w ? w->Presence : 0;
    DrawRow(Top + 44 + kListRowStep * i + RowOffset, e.Id, e.Name, e.Element, e.Level, e.BodyType,
            e.Head, e.Look1, e.Look5, online, state);
  }
  DrawPageNumber(FriendPage, FriendCount);
}

void TVu_FriendList::DrawGuildPage() {
  const TFriendListGuild guild = GuildState();
  const uint32_t shade = Color == 0xFFFFFF ? 2 : 0;
  const auto text = [&](int32_t x, int32_t y, const std::string& s) {
    Tju_Chinese::DrawText(Left + x, Top + y, int32_t(shade), 0xFFFFFF, 0, 260, 16, s);
  };
  const uint32_t own = LocalId();
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t n = GuildPage * 5 + i;
    if (n > guild.MemberCount) break;
    const int32_t top = Top + 44 + kListRowStep * i + RowOffset;
    // Entry 0 is no member, so the first row of the first page carries the guild's name, size and
    // founding date instead.
    if (n == 0) {
      text(25, 70, guild.Name);
      text(20, 87,
           "Guild Size:" + std::to_string(guild.MemberCount - 3 + int32_t(guild.SizeCountByte)));
      text(140, 87, "Ppl online:" + std::to_string(guild.OnlineCount));
      text(20, 104, "Established:" + FoundingDateText(guild.Established));
      continue;
    }
    const TFriendListMember& m = guild.Members[size_t(n)];
    const std::string label = n == 1 ? "Leader:" : n <= 4 ? "Vice:" : "";
    if (m.Id == 0) {
      // An empty vice place keeps its label and the level icon.
      if (n >= 2 && n <= 4) {
        Tju_Chinese::DrawText(Left + 81, top, int32_t(shade), 0xFFFFFF, 0, 200, 16, label);
        DrawListPicture("Icon_LV", Left + 81, top + 33);
      }
      continue;
    }
    const bool self = m.Id == own;
    // A copy, because DrawRow may write a newer level into it.
    uint8_t level = m.Level;
    const TWorldPlayer* w = ListWorldEntry(m.Id);
    const uint8_t state = self ? OwnOnline().State : w ? w->Presence : 0;
    DrawRow(top, m.Id, label + m.Name, m.Element, level, m.BodyType, m.Head, m.Look1, m.Look5,
            RowOnline[size_t(i)], state);
  }
  DrawPageNumber(GuildPage, guild.MemberCount);
}

void TVu_FriendList::Paint() {
  TFq_FixedForm::Paint();
  DrawListPicture("icon_mail", Left + 15, Top + 7);
  if (ListTab == 1)
    DrawGuildPage();
  else
    DrawFriendPage();
  StopChatBlinkIfAllRead();
}

void TVu_FriendList::PaintTree(TFq_HInputDevice& device) {
  // The children are painted first so that the level tip lies over them.
  TFq_FixedForm::PaintTree(device);
  if (!Visible) return;
  const int32_t mx = device.MouseX - Left, my = device.MouseY - Top;
  if (mx < 0 || my < 0 || mx >= Width || my >= Height) return;
  for (int32_t i = 0; i < 5; ++i) {
    // The level areas move with the rows.
    const int32_t top = 76 + kListRowStep * i + RowOffset;
    if (mx >= 78 && mx < 78 + 100 && my >= top && my < top + 16) {
      DrawTipBox(Left + 78, Top + top + 16, "Level", 0xFFFFFF, 0xF98B3D, 0xFF0000);
      return;
    }
  }
}
