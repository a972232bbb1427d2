// The alliance information window.
#include "features/guild/alliance_info_form.h"

#include <string>

#include "actors/box_speaker.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/guild_links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_page.h"
#include "features/guild/guild_requests.h"
#include "features/social/mail_windows.h"
#include "features/social/social_form.h"
#include "graphics/ensign.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/rect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TAllianceInfoForm* AllianceInfoForm = nullptr;

namespace {

constexpr uint32_t kAllianceWhite = 0xFFFFFF;
constexpr uint8_t kAllianceInvitePick = 21;
// Section tops relative to the window: the first ally's at 190, the second's at 190 + 165 = 355.
constexpr int32_t kFirstSection = 190, kSectionStep = 165;
// "Leave the guild's stronghold?", "You left the stronghold", "Leave the
// stronghold you are in first" in Big5.
constexpr std::string_view kAskLeaveStronghold =
    "\xBD\x54\xA9\x77\xAD\x6E\xC2\xF7\xB6\x7D\xAD\x78\xB9\xCE\xBE\xDA\xC2\x49";
constexpr std::string_view kLeftStronghold =
    "\xA4\x77\xC2\xF7\xB6\x7D\xA5\xD8\xAB\x65\xAA\xBA\xBE\xDA\xC2\x49";
constexpr std::string_view kInStrongholdAlready =
    "\xBD\xD0\xA5\xFD\xC2\xF7\xB6\x7D\xA4\x77\xB6\x69\xA4\x4A\xAA\xBA\xBE\xDA\xC2\x49";

TFq_FixedButton* AllianceButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

// The allied guilds: the list's entries of the own alliance other than the
// own guild. The list also names guilds of no or another alliance (the
// alliance list offers them), which are no allies to show here.
std::vector<const TFq_OrgData*> AllianceAllies() {
  // The pointers lead into AllyList itself, so use them at once and do not keep them past a change
  // of that list. The list's order decides which ally gets section 1 and which section 2; Paint,
  // PaintTree and MailClick all rely on it.
  std::vector<const TFq_OrgData*> allies;
  const TWk_OrganAlliance& a = OrganAlliance();
  // Id 0 means no alliance. Without this test, guilds that also have id 0 would match and be taken
  // for allies.
  if (a.OwnAlliance.AllianceId == 0) return allies;
  for (const TFq_OrgData& e : a.AllyList)
    if (e.GuildId != a.OwnAlliance.GuildId && e.AllianceId == a.OwnAlliance.AllianceId)
      allies.push_back(&e);
  return allies;
}

int32_t AllianceCities(uint32_t guildId) {
  return links::Ask(GuildLinks().CountGuildCities, 0, guildId);
}

}  // namespace

TAllianceInfoForm::TAllianceInfoForm() {
  ClassTag = "TAllianceInfoForm";
  SetPicture("Form_Alliance", 0, 0, kWidth, kHeight, false, 0, 0, kWidth, kHeight);
  Visible = false;
  SmallCloseButton = AllianceButton(this, "Btn_Close_s_1", 312, 23, 17, 17);
  CloseButton = AllianceButton(this, "Btn_Close_1", 127, 510, 88, 25);
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton})
    b->OnLeftUp = [this] { Hide(); };
  // Page matters only for tab 2; GoToSocial returns before it looks at the page for tabs 1 and 3.
  const struct {
    const char* Picture;
    int32_t X, W, Tab, Page;
  } tabs[] = {{"btn_friend_tab", 110, 86, 1, 0},
              {"btn_Army_tab", 161, 86, 2, 1},
              {"btn_Action_tab_2", 210, 86, 3, 0}};
  for (const auto& t : tabs) {
    TFq_FixedButton* b = AllianceButton(this, t.Picture, t.X, 13, t.W, 31);
    // Copied to plain integers for the lambda, since the table is local to the constructor and is
    // gone when the button is clicked.
    const int32_t tab = t.Tab, page = t.Page;
    b->OnLeftUp = [this, tab, page] { GoToSocial(tab, page); };
    if (tab == 2) GuildTabButton = b;
  }
  const struct {
    const char* Picture;
    int32_t X, W;
  } pages[] = {{"Btn_ArmyGrounpinfo_1", 16, 44}, {"Btn_ArmyGrounpHum_1", 60, 44},
               {"Btn_Emblem_1", 104, 44},        {"Btn_OrgNotice", 148, 44},
               {"Icon_alliance", 192, 44},       {"Icon_OrgBattle", 236, 49}};
  // k is the page number GoToSocial switches on. Page 5 is this window itself, so its button gets
  // no click action and is only remembered for Show.
  for (int32_t k = 1; k <= 6; ++k) {
    const auto& p = pages[k - 1];
    TFq_FixedButton* b = AllianceButton(this, p.Picture, p.X, 52, p.W, 22);
    if (k == 5)
      AlliancePageButton = b;
    else
      b->OnLeftUp = [this, k] { GoToSocial(2, k); };
  }
  // n is the ally section. The button arrays are indexed from 1 like the allies, and slot 0 stays
  // unused. Stronghold and mail clicks need n to know which ally is meant; an invitation does not.
  for (int32_t n = 1; n <= 2; ++n) {
    const int32_t y = n == 1 ? 290 : 460;
    InviteButtons[size_t(n)] = AllianceButton(this, "Icon_Alliance1", 73, y, 88, 25);
    InviteButtons[size_t(n)]->OnLeftUp = [this] { InviteClick(); };
    StrongholdButtons[size_t(n)] = AllianceButton(this, "Icon_GoinPlace", 181, y, 88, 25);
    StrongholdButtons[size_t(n)]->OnLeftUp = [this, n] { StrongholdClick(n); };
    StrongholdButtons[size_t(n)]->Visible = false;
    InviteButtons[size_t(n)]->Visible = false;
    MailPanels[size_t(n)] = AllianceButton(this, "icon_mail_1", 93, n == 1 ? 270 : 433, 20, 15);
    MailPanels[size_t(n)]->OnLeftUp = [this, n] { MailClick(n); };
  }
  DissolveButton = AllianceButton(this, "Icon_DisAlliance1", 31, 160, 88, 25);
  DissolveButton->OnLeftUp = [this] { DissolveClick(); };
}

// The position is worked out again at each showing, so the window is centred for the current
// screen size. The two buttons held down mark the tab and the page this window stands for.
void TAllianceInfoForm::Show() {
  Left = (int32_t(ScreenWidth) - kWidth) / 2;
  Top = (int32_t(ScreenHeight) - kHeight) / 2;
  TFq_FixedForm::Show();
  if (AlliancePageButton) AlliancePageButton->StayDown = true;
  if (GuildTabButton) GuildTabButton->StayDown = true;
}

void TAllianceInfoForm::ClearEntries() {
  Entries = {};
  HoverNames.clear();
}

// Takes the first free slot of 1 to 3, where GuildId 0 means free; a fourth guild is dropped
// without notice. Duplicates are not looked for: a guild added twice takes two slots, and EntryOf
// finds the first.
void TAllianceInfoForm::AddEntry(int32_t GuildId, uint8_t OnlineCount, int16_t StrongholdId,
                                 uint8_t StrongholdState, int32_t Points, uint8_t Level) {
  for (size_t i = 1; i <= 3; ++i) {
    TAllianceGuildEntry& e = Entries[i];
    if (e.GuildId != 0) continue;
    // The braces follow the member order of the struct, which differs from the parameter order:
    // Level and Points come before the stronghold fields.
    e = {GuildId, OnlineCount, Level, Points, StrongholdState, StrongholdId};
    return;
  }
}

// Id 0 is refused first, because it would match an empty slot.
TAllianceGuildEntry* TAllianceInfoForm::EntryOf(int32_t GuildId) {
  if (GuildId == 0) return nullptr;
  for (size_t i = 1; i <= 3; ++i)
    if (Entries[i].GuildId == GuildId) return &Entries[i];
  return nullptr;
}

// The message has 12 bytes: guild id, online count, points, stronghold state and stronghold id. A
// guild without an entry is ignored, so AddEntry has to come first. The level is not part of it
// and is set by RecvGuildLevel.
void TAllianceInfoForm::RecvGuildValues(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(4 + 1 + 4 + 1 + 2);
  TAllianceGuildEntry* e = EntryOf(in.i32());
  if (!e) return;
  e->OnlineCount = in.u8();
  e->Points = in.i32();
  e->StrongholdState = in.u8();
  e->StrongholdId = in.i16();
}

void TAllianceInfoForm::RecvGuildLevel(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(5);
  TAllianceGuildEntry* e = EntryOf(in.i32());
  if (e) e->Level = in.u8();
}

// Kind 1 carries an inside flag and a scene number; kind 2 says the stronghold was left and has no
// further fields read. Other kinds change nothing. StrongholdClick later reads the inside flag
// kept here.
void TAllianceInfoForm::RecvStrongholdState(std::string_view Payload) {
  net::Reader in(Payload);
  const uint8_t kind = in.u8();
  TStrongholdRequest& state = StrongholdRequest();
  if (kind == 1) {
    state.InsideStronghold = in.u8() != 0;
    in.need(2);
    state.Scene = in.u16();
    // Arms the notice again, so the next kind 2 message shows it; repeated kind 2 messages then
    // show it just once.
    LeftNoticeShown = 0;
  } else if (kind == 2) {
    state.InsideStronghold = false;
    state.Scene = 0;
    if (LeftNoticeShown == 0) {
      ShowTimedMessage(kLeftStronghold, 1500);
      LeftNoticeShown = 1;
    }
  }
}

void TAllianceInfoForm::AskLeaveStronghold() {
  // The window's own box is preferred and the general message box stands in for it. With neither
  // there is no question and nothing is sent.
  TFq_TalkMsgFormPlus* box = StrongholdLeaveBox ? StrongholdLeaveBox : MsgBox;
  if (!box) return;
  box->ShowMessageBox(
      std::string(kAskLeaveStronghold), false,
      [] {
        // The connection is tested when the player answers, as it may have gone since the box
        // opened. The stronghold state is not touched here; it changes when RecvStrongholdState
        // gets a message.
        if (FConnect) FConnect->Send(39, 58, 0);
      },
      [] {}, false);
}

int32_t TAllianceInfoForm::AllyCount() const {
  return int32_t(AllianceAllies().size());
}

// X and Y are relative to the window. The source area is fixed at 88 x 25, so only pictures whose
// first look has that size fit here.
void TAllianceInfoForm::DrawNamed(const char* Picture, int32_t X, int32_t Y) const {
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOfName(Picture);
  if (index < 0) return;
  // A button's picture: its first look, 88 x 25.
  const TPoint at = AbsolutePos();
  PicDB->StretchDraw(index, Rect(at.X + X, at.Y + Y, at.X + X + 88, at.Y + Y + 25),
                     Rect(0, 0, 88, 25), true, 0);
}

// Starts with the invite, mail and dissolve buttons shown, then takes away what the player's rank
// and the number of allies rule out. It also draws the grey stronghold pictures, so it belongs
// inside a paint pass.
void TAllianceInfoForm::UpdateButtons() {
  for (int32_t n = 1; n <= 2; ++n) {
    InviteButtons[size_t(n)]->Visible = true;
    // Puts the normal picture back first, since an earlier pass with one ally may have left the
    // second panel grey.
    ChangePicture(*MailPanels[size_t(n)], "icon_mail_1");
    MailPanels[size_t(n)]->Visible = true;
    StrongholdButtons[size_t(n)]->Visible = false;
  }
  DissolveButton->Visible = true;
  const int32_t allies = AllyCount();
  // Only the leading guild's side gets the invite and dissolve buttons; their click methods do not
  // repeat the test.
  if (!AllianceOwnIsLeader()) {
    for (int32_t n = 1; n <= 2; ++n)
      InviteButtons[size_t(n)]->Visible = false;
    DissolveButton->Visible = false;
  }
  if (allies == 0) {
    if (AllianceOwnIsLeader())
      for (int32_t n = 1; n <= 2; ++n)
        MailPanels[size_t(n)]->Visible = false;
  } else if (allies == 1) {
    // With one ally section 1 is taken, so only the second invite button can remain, and the
    // second mail panel turns grey because it has nobody to write to.
    InviteButtons[1]->Visible = false;
    ChangePicture(*MailPanels[2], "icon_mailGary_1");
  } else {
    InviteButtons[1]->Visible = InviteButtons[2]->Visible = false;
  }
  for (int32_t n = 1; n <= 2; ++n) {
    // Paint sets the flags only for the allies it draws, so a flag may be left from an ally who is
    // gone. The comparison with the ally count keeps such a flag from showing a button.
    const bool shown = n <= allies && AllyHasStronghold[size_t(n)];
    StrongholdButtons[size_t(n)]->Visible = shown;
    if (!shown) DrawNamed("Icon_GoinPlace1_g", 181, n == 1 ? 290 : 460);
  }
}

// Draws the label and then the number from a strip with the ten digits stacked from 0 downwards.
// With digits 12 high, a 7 is cut from rows 84 to 96.
void TAllianceInfoForm::DrawLabelledNumber(int32_t Value, int32_t X, int32_t Y) {
  if (!PicDB) return;
  const int32_t label = PicDB->IndexOfName("Main_Word_Lv");
  if (label >= 0) PicDB->Draw(label, X, Y, true, 0);
  const int32_t strip = PicDB->IndexOfName("Num_White3_1");
  if (strip < 0) return;
  const int32_t w = PicDB->PicWidth(strip), h = PicDB->PicHeight(strip) / 10;
  // A strip less than ten pixels high would give a digit height of 0, so nothing is drawn.
  if (w <= 0 || h <= 0) return;
  const std::string digits = std::to_string(Value);
  int32_t x = X + 25;
  for (char c : digits) {
    // Skips a minus sign, which has no picture in the strip.
    if (c < '0' || c > '9') continue;
    const int32_t d = c - '0';
    PicDB->StretchDraw(strip, Rect(x, Y, x + w, Y + h), Rect(0, d * h, w, (d + 1) * h), true, 0);
    // Neighbouring digits share one pixel column: with a width of 8 they start at X + 25, X + 32
    // and X + 39.
    x += w - 1;
  }
}

void TAllianceInfoForm::Paint() {
  TFq_FixedForm::Paint();
  const TWk_OrganAlliance& a = OrganAlliance();
  // With an empty list only the buttons are brought up to date; no names, emblems or totals are
  // drawn.
  if (a.AllyList.empty()) {
    UpdateButtons();
    return;
  }
  const TPoint at = AbsolutePos();
  // The grey pictures have the same places as the invite and dissolve buttons, so a grey one marks
  // the spot where UpdateButtons hides the button.
  DrawNamed("Icon_Alliance1_g", 73, 290);
  DrawNamed("Icon_Alliance1_g", 73, 460);
  DrawNamed("Icon_DisAlliance1_g", 31, 160);
  // Takes screen coordinates, unlike DrawNamed, which adds the window's position itself. The index
  // is tested before the emblem is fetched and dereferenced.
  const auto emblemAt = [&](uint32_t guildId, int32_t x, int32_t y) {
    if (!OrganManage) return;
    const int32_t index = OrganManage->IndexOfEnsign(guildId);
    if (OrganManage->HasEnsign(index)) DrawEnsign(OrganManage->EnsignAt(index)->Picture, x, y);
  };
  emblemAt(a.OwnAlliance.GuildId, at.X + 29, at.Y + 84);
  // Rebuilt on each paint with the own guild at index 0 and the allies after it. PaintTree finds
  // the emblem under the mouse by the same index.
  HoverNames.clear();
  HoverNames.push_back(a.OwnAlliance.GuildName);
  Tju_Chinese::DrawText(at.X + 225, at.Y + 87, 0, kAllianceWhite, 0, 100, 16,
                        a.OwnAlliance.GuildName);
  // This counts all allies, even when there are more than the two sections can show.
  Tju_Chinese::DrawText(at.X + 111, at.Y + 120, 0, kAllianceWhite, 0, 60, 16,
                        std::to_string(AllianceAllies().size()));
  // Starts with the own guild's cities and grows by each ally drawn: 2 of its own with allies
  // holding 1 and 3 make 6. The total is drawn after the loop for that reason.
  int32_t cities = AllianceCities(a.OwnAlliance.GuildId);
  ShownAllies = 0;
  for (const TFq_OrgData* ally : AllianceAllies()) {
    // Only two sections have a place on the window.
    if (ShownAllies >= 2) break;
    ++ShownAllies;
    const int32_t k = ShownAllies;
    const int32_t s = kFirstSection + kSectionStep * (k - 1);
    emblemAt(ally->GuildId, at.X + 29 + 33 * k, at.Y + 84);
    emblemAt(ally->GuildId, at.X + 31, at.Y + s + 9);
    HoverNames.push_back(ally->GuildName);
    Tju_Chinese::DrawText(at.X + 225, at.Y + 87 + 20 * k, 0, kAllianceWhite, 0, 100, 16,
                          ally->GuildName);
    Tju_Chinese::DrawText(at.X + 75, at.Y + s + 15, 0, kAllianceWhite, 0, 150, 16, ally->GuildName);
    Tju_Chinese::DrawText(at.X + 100, at.Y + s + 57, 0, kAllianceWhite, 0, 150, 16,
                          ally->LeaderName);
    const int32_t allyCities = AllianceCities(ally->GuildId);
    cities += allyCities;
    Tju_Chinese::DrawText(at.X + 265, at.Y + s + 35, 0, kAllianceWhite, 0, 60, 16,
                          std::to_string(allyCities));
    // Reset before the entry is looked up, or an ally without an entry would keep the stronghold
    // of the guild drawn in this section before.
    AllyStronghold[size_t(k)] = 0;
    AllyHasStronghold[size_t(k)] = false;
    if (const TAllianceGuildEntry* e = EntryOf(int32_t(ally->GuildId))) {
      Tju_Chinese::DrawText(at.X + 275, at.Y + s + 57, 0, kAllianceWhite, 0, 60, 16,
                            std::to_string(e->Points));
      // The two numbers have different sources: the online count comes from the entry, the member
      // count from the alliance list.
      Tju_Chinese::DrawText12(
          at.X + 265, at.Y + s + 10, 2, kAllianceWhite, 0, 60, 12,
          std::to_string(e->OnlineCount) + "/" + std::to_string(ally->MemberCount));
      DrawLabelledNumber(e->Level, at.X + 29, at.Y + s + 80);
      AllyStronghold[size_t(k)] = e->StrongholdId;
      // States 0 and 1 count as no stronghold to enter; the button needs 2 or more.
      AllyHasStronghold[size_t(k)] = e->StrongholdState > 1;
    }
  }
  Tju_Chinese::DrawText(at.X + 185, at.Y + 140, 0, kAllianceWhite, 0, 60, 16,
                        std::to_string(cities));
  // Must follow the loop, because it reads the stronghold flags the loop has just set.
  UpdateButtons();
}

void TAllianceInfoForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // The window and its children are painted first, so the name tip lies on top of them.
  TFq_FixedForm::PaintTree(Device);
  const TPoint at = AbsolutePos();
  const TWk_OrganAlliance& a = OrganAlliance();
  const std::vector<const TFq_OrgData*> allies = AllianceAllies();
  for (size_t i = 0; i < HoverNames.size(); ++i) {
    // The emblems are 33 pixels apart and 24 wide, so the areas begin at 29, 62 and 95 and do not
    // overlap. A mouse 70 pixels from the window's left edge is over the second one.
    const int32_t x = at.X + 29 + 33 * int32_t(i), y = at.Y + 84;
    if (Device.MouseX < x || Device.MouseX >= x + 24 || Device.MouseY < y ||
        Device.MouseY >= y + 24)
      continue;
    if (!OrganManage) return;
    // The allies are read afresh while HoverNames comes from the last paint, so the list may now
    // be shorter. The index is tested, and 0 stands for no guild.
    const uint32_t guild = i == 0                  ? a.OwnAlliance.GuildId
                           : i - 1 < allies.size() ? allies[i - 1]->GuildId
                                                   : 0;
    if (OrganManage->IndexOfEnsign(guild) < 0) return;
    DrawTipBoxEx(x + 33, y, HoverNames[i], 20, 16, 0xFF0000, 0xF98B3D, 0xFFFFFF);
    return;
  }
}

// Sends nothing itself: it only changes the cursor and puts the mouse in the mode for picking whom
// to invite.
void TAllianceInfoForm::InviteClick() {
  if (MouseInfo) MouseInfo->SetCursorKind(2);
  MouseMode = kAllianceInvitePick;
}

void TAllianceInfoForm::StrongholdClick(int32_t Ally) {
  TPlayer* p = LocalPlayer;
  if (!p || Ally < 1 || Ally > 2) return;
  // A player with a battle role is refused too, but here the window also closes; the refusals
  // below leave it open.
  if (p->BattleRole != 0) {
    ShowTimedMessage("Can't use here", 1500);
    Hide();
    return;
  }
  struct Refusal {
    bool Holds;
    const char* Text;
    int32_t Ms;
  };
  // The order matters: the first entry that holds decides the text and how long it stays, and the
  // rest are not reported.
  const Refusal refusals[] = {
      {p->ItemStallOpen != 0 || p->PetStallOpen != 0 || p->SecondStallOpen != 0, "Can't teleport",
       1500},
      {p->VehicleState == 2, "Can't teleport", 1500},
      {p->Fishing != 0, "Can't teleport", 2000},
      // Collecting is the tool action; the pickaxe's gathering is mining.
      {p->ToolAction != 0, "Can't teleport", 2000},
      {p->Gathering != 0, "Can't teleport now", 2000},
  };
  for (const Refusal& r : refusals)
    if (r.Holds) return ShowTimedMessage(r.Text, r.Ms);
  // Comes after the refusals, so a refused click does not interrupt an automatic walk.
  p->AbortGpsWalk();
  TStrongholdRequest& request = StrongholdRequest();
  if (request.InsideStronghold) return ShowTimedMessage(kInStrongholdAlready, 1500);
  request.ModeA = request.ModeB = 0;
  // Uses the social window only if it already exists; there is no need to make it just to reset
  // two values.
  if (TFq_EmotiomForm* social = SocialFormIfCreated())
    if (auto* pages = dynamic_cast<TSocialGuildPage*>(social->GuildPages.get()))
      pages->StrongholdModeA = pages->StrongholdModeB = 0;
  // The target is the id the last Paint stored for this section. It goes into request.Scene before
  // the send, as the Send call itself is given only 39, 57 and 0. An id of 0 sends nothing.
  StrongholdTarget = AllyStronghold[size_t(Ally)];
  request.Scene = uint16_t(StrongholdTarget);
  if (StrongholdTarget != 0 && FConnect) FConnect->Send(39, 57, 0);
}

void TAllianceInfoForm::DissolveClick() {
  TFq_TalkMsgFormPlus* box = AllianceDissolveBox ? AllianceDissolveBox : MsgBox;
  if (!box) return;
  // The box may be the general one used for other questions, so it is set to have no speaker
  // before it is shown.
  SetBoxSpeaker(*box, nullptr, 0, false);
  box->ShowMessageBox(
      "Dissolve alliance?", false,
      [] {
        if (FConnect) FConnect->Send(43, 3, 0);
      },
      [] {}, false);
}

void TAllianceInfoForm::MailClick(int32_t Ally) {
  const std::vector<const TFq_OrgData*> allies = AllianceAllies();
  // Section n belongs to allies[n - 1]. A click on the grey second panel, with one ally, ends
  // here.
  if (Ally < 1 || size_t(Ally) > allies.size()) return;
  const TFq_OrgData& e = *allies[size_t(Ally - 1)];
  if (e.LeaderId == 0) return;
  ComposeMail(5, e.LeaderId, e.LeaderName);
}

// Hands over to the social window at this window's position, so the change of tab seems to happen
// in place. Left and Top are copied before Show.
void TAllianceInfoForm::GoToSocial(int32_t Tab, int32_t Page) {
  Hide();
  TFq_EmotiomForm& social = SocialForm();
  social.Left = Left;
  social.Top = Top;
  social.Show();
  if (Tab == 1) return social.ShowFriendsTab();
  if (Tab == 3) return social.ShowEmotionTab();
  social.ShowGuildTab();
  // The guild pages are reached through a base pointer; if they are not of this type, the guild
  // tab stays open without a page being chosen.
  auto* pages = dynamic_cast<TSocialGuildPage*>(social.GuildPages.get());
  if (!pages) return;
  switch (Page) {
    case 2:
      return pages->ShowGuildMemberPage();
    case 3:
      return pages->ShowGuildEmblemPage();
    case 4:
      return pages->ShowGuildNoticePage();
    case 6:
      return pages->ShowGuildBattlePage();
    // Page 1, the guild information, is handled here along with any number that has no case of its
    // own.
    default:
      return pages->ShowGuildInfoPage();
  }
}

void RegisterWindowClasses_alliance(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TAllianceInfoForm", registration::WindowClass<TAllianceInfoForm>(
                                               "features/guild", {&AllianceInfoForm}));
}
